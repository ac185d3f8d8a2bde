/*
 * Chooses the opener at each call, so openUrl may be set late.
 */
#include "shared/game_config.h"

#include "platform/net/open_url.h"

namespace outwit {

bool GameConfig::open(const std::string& url) const { return openUrl ? openUrl(url) : net::openUrl(url); }

}  // namespace outwit
