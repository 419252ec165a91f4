#pragma once
// Builds the advert view's object tree: a canvas above every other, and under it the house
// advert (hidden until an advert shows).
class UIAdView;

namespace ui_ads {

UIAdView* BuildAdView();

}  // namespace ui_ads
