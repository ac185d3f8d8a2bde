#pragma once
// Hands a URL to the desktop's opener program (xdg-open unless overridden). The program is
// started directly with the URL as its only argument, never through a shell, and the child is
// reaped in the background so no zombie is left behind.
#include <string>

namespace outwit::net {

// Starts the opener with `url` and returns at once. False (with a log line) when the URL is not
// acceptable (empty, no scheme, control characters) or the opener could not be started; the
// opener's own exit status is not waited for.
bool openUrl(const std::string& url);

// Which program openUrl starts: the one set here if not empty, else the environment variable
// OUTWIT_URL_OPENER if set and not empty, else "xdg-open". A name without '/' is looked up in PATH.
void setUrlOpener(std::string program);
std::string urlOpener();

// Openers started and not yet reaped.
int openersRunning();

}  // namespace outwit::net
