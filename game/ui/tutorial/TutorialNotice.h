#pragma once
// The scene's sliding notice: one line of text that slides up and fades out,
// over every popup. The adverts' "no advert" notice uses it too.
#include <string>

namespace Ui::Tutorial {

/// Builds the sliding notice into the current scene (its own canvas) and lets
/// the adverts use it.
void BuildNoticeView();
/// Slides `text` up in the current scene (the adverts' overlay when the scene has no notice).
void ShowNotice(const std::string& text);

}  // namespace Ui::Tutorial
