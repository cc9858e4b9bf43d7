/*
 * Holds the app's interstitial records as function-local statics and builds the scene object whose
 * reader works on them. The reader receives a copy of the list but the same record pointers, so a
 * pause changed through it is seen by everyone who calls ShippedInterstitials.
 */
#include "interstitials/config/shipped_interstitials.h"

#include "engine/core/object.h"
#include "interstitials/config/acs_info_manager.h"

namespace pianino {

namespace {

// Pauses for a document that names none; the shipped document sets its own.
constexpr int kVideoAdInterval = 90;      // seconds
constexpr int kCrossPromoInterval = 120;  // seconds
constexpr int kStartOfferInterval = 240;  // seconds

}  // namespace

const std::vector<InterstitialData*>& ShippedInterstitials() {
  static InterstitialData videoAd{.id = std::string(kVideoAdId), .interval = kVideoAdInterval};
  static InterstitialData crossPromo{.id = std::string(kCrossPromoId),
                                     .interval = kCrossPromoInterval};
  static InterstitialData startOffer{.id = std::string(kStartOfferId),
                                     .interval = kStartOfferInterval};
  static const std::vector<InterstitialData*> records = {&videoAd, &crossPromo, &startOffer};
  return records;
}

engine::SceneObject& AddInterstitialConfig() {
  engine::SceneObject* object =
      engine::SceneObject::Create(std::string(kInterstitialManagerObjectName));
  auto* reader = object->AddComponent<AcsInfoManager>();
  reader->interstitialData = ShippedInterstitials();
  // front() is the video ad, so the order of the list matters here. defaultStartInterstitial is
  // not set, so an unknown start name gets no substitute.
  reader->defaultInterstitial = reader->interstitialData.front();
  engine::Object::KeepAcrossScenes(object);
  return *object;
}

}  // namespace pianino
