#pragma once
// Where an animation is taking a channel, not only the value of the moment.
//
// A ChannelTarget that also implements ChannelHeading hears, for each of its float channels an
// animation drives, the value the animation is on its way to:
//   - a clip tells it at every pose it writes, after the value: the curve's heading at that time
//     (the value of the key ending the segment the clip is in), so a clip that holds and then
//     fades tells it the moment the fade begins;
//   - a tween tells it when it starts (and every step after): its end value.
// A canvas group uses this to stop taking pointers the moment a fade towards alpha 0 starts,
// rather than when the fade is over.
#include <string_view>

namespace outwit {

class ChannelHeading {
 public:
  virtual ~ChannelHeading() = default;
  virtual void channelHeading(std::string_view channel, float towards) = 0;
};

}  // namespace outwit
