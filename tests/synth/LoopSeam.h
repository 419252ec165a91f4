#pragma once
// The loop rule every music clip keeps, rendered and encoded alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "wav.h"

inline int channelSample(const synth::Pcm16& pcm, std::size_t frame, int channel) {
  return pcm.samples[frame * pcm.channels + channel];
}

// The jump across the loop seam compared with the jumps inside the loop: a seam
// no larger than the 99th percentile of the loop's own steps cannot be heard.
inline void expectSeamlessLoop(const synth::Pcm16& pcm, const std::string& what) {
  const std::size_t n = pcm.frames();
  ASSERT_GT(n, 2u);
  for (int c = 0; c < pcm.channels; ++c) {
    std::vector<int> steps;
    steps.reserve(n);
    for (std::size_t i = 0; i + 1 < n; ++i) {
      steps.push_back(std::abs(channelSample(pcm, i + 1, c) - channelSample(pcm, i, c)));
    }
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int p99 = steps[steps.size() * 99 / 100];
    const int seam = std::abs(channelSample(pcm, 0, c) - channelSample(pcm, n - 1, c));
    EXPECT_LE(seam, p99) << what << " channel " << c;
  }
}
