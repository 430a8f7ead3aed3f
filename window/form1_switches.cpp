// The music and sound switches with their volume sliders.
#include <algorithm>
#include <cmath>

#include "rules/effect_slots.h"
#include "window/form1.h"

namespace kirrik {
namespace {

bool isOn(int16_t flag) { return flag != kFlagOff; }

// A bar read from a damaged record still shows and plays within its slider.
int32_t barWidthInSlider(int32_t width) { return std::clamp(width, int32_t{1}, kMaxBarWidth); }

// A volume bar plays the first colour's pop as its sample of the new level.
constexpr int16_t kVolumeSampleSlot = groupEffect(1);

}  // namespace

void Form1::takeSoundSettings() {
  SoundSettings& settings = context_.soundSettings;
  // Any value but 0 counts as on, as the switches' own flags are -1.
  settings.musicOn = isOn(record_.musicOn) ? kFlagOn : kFlagOff;
  settings.soundOn = isOn(record_.soundOn) ? kFlagOn : kFlagOff;
  settings.effectBarWidth = barWidthInSlider(record_.effectBarWidth);
  settings.musicBarWidth = barWidthInSlider(record_.musicBarWidth);
  PictureBox& effectsBar = c_.Picture80[kEffectsSlider];
  PictureBox& musicBar = c_.Picture80[kMusicSlider];
  effectsBar.resize(settings.effectBarWidth, effectsBar.bounds().height);
  musicBar.resize(settings.musicBarWidth, musicBar.bounds().height);
}

void Form1::keepSoundSettings() {
  const SoundSettings& settings = context_.soundSettings;
  record_.musicOn = settings.musicOn;
  record_.soundOn = settings.soundOn;
  record_.effectBarWidth = settings.effectBarWidth;
  record_.musicBarWidth = settings.musicBarWidth;
}

void Form1::showSwitchPictures() {
  const SoundSettings& settings = context_.soundSettings;
  c_.Picture6[kMusicSwitch].setPicture(isOn(settings.musicOn) ? media_.musicOn : media_.musicOff);
  c_.Picture6[kSoundSwitch].setPicture(isOn(settings.soundOn) ? media_.soundOn : media_.soundOff);
}

void Form1::switchClicked(int index) {
  SoundSettings& settings = context_.soundSettings;
  if (index == kMusicSwitch) {
    settings.musicOn = isOn(settings.musicOn) ? kFlagOff : kFlagOn;
    if (isOn(settings.musicOn)) {
      context_.sounds.PlayMusic(state_.musicTrack);
    } else {
      context_.sounds.stopMusic();
    }
  } else {
    // An effect that plays goes on playing.
    settings.soundOn = isOn(settings.soundOn) ? kFlagOff : kFlagOn;
  }
  showSwitchPictures();
  saveRecord();
}

void Form1::sliderPressed(int index, const MouseEvent& event) {
  if (event.button != kLeftButton) return;
  // Half a pixel goes to the even neighbour, as the rounding mode does.
  const auto width = int32_t(std::nearbyint(std::clamp(event.x, 1.0f, float(kMaxBarWidth))));
  SoundSettings& settings = context_.soundSettings;
  if (index == kMusicSlider) {
    settings.musicBarWidth = width;
    context_.sounds.applyMusicVolume();
  } else {
    // The effects take the new volume from their next play on.
    settings.effectBarWidth = width;
  }
  PictureBox& bar = c_.Picture80[index];
  bar.resize(width, bar.bounds().height);
}

void Form1::sliderReleased(int index, const MouseEvent& event) {
  if (event.button != kLeftButton) return;
  // The player hears the effects' volume just set.
  if (index == kEffectsSlider) context_.sounds.PlayEffect(kVolumeSampleSlot);
  // A volume is kept once the bar is let go, not at every step of a drag.
  saveRecord();
}

}  // namespace kirrik
