#pragma once
// How many drawing-buffer pixels a page draws per CSS pixel. A phone's 3x screen has nine
// times the pixels of a 1x one to fill for a picture no larger in the hand, and the cost of a
// frame is in those pixels: the display's ratio is taken only up to a cap, and while frames come
// slower than a steady 60 a second the cap steps down, never below one pixel per CSS pixel.
// It only steps down: a scale that went up again would only fall once more.
namespace engine {

class RenderScale {
  public:
    static constexpr float kCap = 2.0f;
    static constexpr float kFloor = 1.0f;
    static constexpr float kStep = 0.8f;  // of the pixel ratio, so a step takes a third of the pixels
    static constexpr int kFramesJudged = 60;
    // Slower than this on average over kFramesJudged frames is a frame rate the scale can help.
    static constexpr double kSlowFrameSeconds = 1.0 / 50.0;
    // A gap this long is the page hidden or the tab asleep, not slow drawing.
    static constexpr double kPauseSeconds = 0.25;

    float Ratio(float deviceRatio) const;
    float cap() const { return m_cap; }
    // One displayed frame took `seconds` since the previous one. True when the scale changed.
    bool FrameTook(double seconds);

  private:
    float m_cap = kCap;
    int m_frames = 0;
    double m_total = 0;
};

}  // namespace engine
