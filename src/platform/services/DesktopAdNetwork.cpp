/*
 * Imitates an ad network inside the process: requests become delayed answers in pending, and
 * Update runs those that are due. Initialize has to be answered before Load accepts anything. Load
 * marks the format's slot as loading, and its answer either fills the slot or reports the reason;
 * Show empties the slot and opens an AdPlaceholderView, whose callbacks turn into the reward and
 * hidden reports. The banner goes its own way, as a strip that is kept and switched on and off.
 */
#include "platform/services/DesktopAdNetwork.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Connectivity.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace platform {

namespace {

// Looked up for each use instead of being stored, so a delayed answer reaches the listener set
// when it runs, not the one set when it was asked for. Null means there is nobody to tell.
IAdNetworkListener* DesktopAdNetworkListener(Engine& engine) { return engine.GetModule<AdNetwork>().Listener(); }

const char* DesktopAdNetworkTitle(AdUnitFormat format) {
  switch (format) {
    case AdUnitFormat::Rewarded:
      return "Rewarded advert";
    case AdUnitFormat::AppOpen:
      return "Welcome advert";
    default:
      return "Advert";
  }
}

}  // namespace

// The seed is read through this-> because the parameter of the same name has been moved from by
// then. That works only while the header declares settings before random. An equal seed gives an
// equal sequence of draws.
DesktopAdNetwork::DesktopAdNetwork(Engine& engine, AdStandInSettings settings)
    : engine(engine), settings(std::move(settings)), random(this->settings.seed) {
}

DesktopAdNetwork::~DesktopAdNetwork() {
  // The views outlive a replaced network: they must not call back into it.
  if (AdPlaceholderView* shown = view.Get()) {
    shown->Detach();
    engine.Destroy(shown->gameObject());
  }
  if (GameObject* strip = banner.Get()) engine.Destroy(*strip);
}

// Stores an absolute time on the unscaled clock: 1.0 asked for at 12.4 runs in the first Update at
// 13.4 or later. A negative delay counts as 0, and even then the work waits for an Update instead
// of running inside the caller.
void DesktopAdNetwork::After(float seconds, std::function<void()> run) {
  pending.push_back({Time::unscaledTimeAsDouble() + (seconds > 0.0f ? seconds : 0.0f), std::move(run)});
}

// Rates at or beyond the ends answer without a draw, so they leave the random sequence where it
// was. Between them, a rate of 0.25 succeeds when the draw is below 0.25.
bool DesktopAdNetwork::Chance(float rate) {
  if (rate >= 1.0f) return true;
  if (rate <= 0.0f) return false;
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random) < rate;
}

bool DesktopAdNetwork::Reachable() const { return engine.GetModule<Connectivity>().Reachable(); }

void DesktopAdNetwork::Initialize(std::string_view /*sdkKey*/, std::string_view /*userId*/) {
  // Repeated calls, during the wait or after it, are ignored, so the listener hears of one
  // initialization.
  if (initialized || initializing) return;
  initializing = true;
  // The SDK starts offline too; only its loads need the network.
  After(settings.latencySeconds, [this] {
    initializing = false;
    initialized = true;
    if (IAdNetworkListener* listener = DesktopAdNetworkListener(engine)) listener->OnAdNetworkInitialized();
  });
}

void DesktopAdNetwork::Load(AdUnitFormat format, std::string_view adUnitId) {
  Unit& unit = UnitOf(format);
  unit.id = std::string(adUnitId);
  // One request or one filled advert per format at a time. A refused call gets no answer through
  // the listener, yet the new id above is kept and appears in later reports.
  if (!initialized || unit.loading || unit.loaded) return;
  unit.loading = true;
  After(settings.latencySeconds, [this, format] {
    Unit& answered = UnitOf(format);
    // Cleared before the listener is told, so that it can call Load again from inside
    // OnAdLoadFailed.
    answered.loading = false;
    IAdNetworkListener* listener = DesktopAdNetworkListener(engine);
    // Tested when the answer is due, not when the load was asked for: a connection lost during the
    // latency still fails the load.
    if (!Reachable()) {
      if (listener != nullptr) listener->OnAdLoadFailed(format, AdErrorCode::NoConnection);
      return;
    }
    if (!Chance(settings.fillRate)) {
      if (listener != nullptr) listener->OnAdLoadFailed(format, AdErrorCode::NoFill);
      return;
    }
    // Set before the report, so the listener may call Show straight from OnAdLoaded.
    answered.loaded = true;
    if (listener != nullptr) listener->OnAdLoaded(format);
  });
}

bool DesktopAdNetwork::IsReady(AdUnitFormat format) const { return UnitOf(format).loaded; }

bool DesktopAdNetwork::IsShowingFullscreen() const { return view.Get() != nullptr; }

double DesktopAdNetwork::RevenueOf(AdUnitFormat format) const {
  switch (format) {
    case AdUnitFormat::Interstitial:
      return settings.interstitialRevenue;
    case AdUnitFormat::Rewarded:
      return settings.rewardedRevenue;
    case AdUnitFormat::Banner:
      return settings.bannerRevenue;
    case AdUnitFormat::AppOpen:
      return settings.appOpenRevenue;
  }
  return 0.0;
}

AdInfo DesktopAdNetwork::InfoOf(AdUnitFormat format, std::string_view placement) const {
  AdInfo info;
  info.format = format;
  info.adUnitIdentifier = UnitOf(format).id;
  info.networkName = NetworkName;
  info.placement = std::string(placement);
  info.revenue = RevenueOf(format);
  return info;
}

void DesktopAdNetwork::Show(AdUnitFormat format, std::string_view placement) {
  // Taken once and copied into the callbacks below, so the later reports carry the id and revenue
  // from the moment of showing, even if a Load changes the id meanwhile.
  const AdInfo info = InfoOf(format, placement);
  IAdNetworkListener* listener = DesktopAdNetworkListener(engine);
  Unit& unit = UnitOf(format);
  // Refused before the slot is touched: an advert that was loaded while another is on screen stays
  // available.
  if (!unit.loaded || IsShowingFullscreen()) {
    if (listener != nullptr) listener->OnAdDisplayFailed(info, AdErrorCode::NotReady, "no advert is ready to show");
    return;
  }
  // Used up before the failure draw, so a failed display costs the advert too and a new Load is
  // needed.
  unit.loaded = false;
  // Draws for success, not failure: a failure rate of 0.2 becomes Chance(0.8), and a rate of 0
  // becomes Chance(1), which passes without a draw.
  if (!Chance(1.0f - settings.displayFailureRate)) {
    if (listener != nullptr) listener->OnAdDisplayFailed(info, AdErrorCode::Internal, "the placeholder failed to open");
    return;
  }
  AdPlaceholderView::Options options;
  options.title = DesktopAdNetworkTitle(format);
  options.seconds = settings.advertSeconds;
  options.autoCloseSeconds = settings.autoCloseSeconds;
  // Only the rewarded format reports a reward. It comes when the countdown ends and so before
  // OnAdHidden, as the view refuses to close earlier.
  if (format == AdUnitFormat::Rewarded) {
    options.onCountdownDone = [this, info] {
      if (IAdNetworkListener* l = DesktopAdNetworkListener(engine)) l->OnRewardEarned(info);
    };
  }
  options.onClosed = [this, info] {
    if (IAdNetworkListener* l = DesktopAdNetworkListener(engine)) l->OnAdHidden(info);
  };
  // Assigned before the reports below, so IsShowingFullscreen already answers true inside
  // OnAdDisplayed.
  view = &AdPlaceholderView::Create(engine, std::move(options));
  if (listener != nullptr) {
    listener->OnAdDisplayed(info);
    listener->OnAdRevenuePaid(info);
  }
}

void DesktopAdNetwork::CreateBanner(std::string_view adUnitId) {
  UnitOf(AdUnitFormat::Banner).id = std::string(adUnitId);
  if (banner.Get() == nullptr) BuildBanner();
}

void DesktopAdNetwork::BuildBanner() {
  ui::Canvas& canvas = ui::UiFactory::CreateCanvas("AdBanner", BannerSortingOrder, &engine.Scenes().PersistentScene());
  ui::Image& strip = ui::UiFactory::CreateImage(canvas, "Strip", Hex(0xf7efe1));
  strip.rectTransform().Place({0.5f, 0.0f}, {0.0f, 0.0f}, {540.0f, BannerHeight});
  strip.SetRaycastTarget(true);
  ui::Image& edge = ui::UiFactory::CreateImage(strip, "Edge", Hex(0xd9cdb8));
  edge.rectTransform().Place({0.5f, 1.0f}, {0.0f, -2.0f}, {540.0f, 4.0f});
  ui::Image& badge = ui::UiFactory::CreatePanel(strip, "Badge", Hex(0xff8a3d), 10.0f);
  badge.rectTransform().Place({0.0f, 0.5f}, {20.0f, 0.0f}, {60.0f, 40.0f});
  ui::Text& badgeText = ui::UiFactory::CreateText(badge, "Label", "AD", 22, Hex(0xffffff));
  badgeText.rectTransform().Stretch();
  badgeText.SetFontStyle(ui::FontStyle::Bold);
  ui::Text& line = ui::UiFactory::CreateText(strip, "Line", "Banner advert · stand-in network", 24, Hex(0x2b3445));
  line.rectTransform().Stretch(96.0f, 0.0f, 16.0f, 0.0f);
  banner = &canvas.gameObject();
  // A strip built by CreateBanner before any ShowBanner stays hidden, since bannerWanted starts
  // out false.
  canvas.gameObject().SetActive(bannerWanted);
}

void DesktopAdNetwork::ShowBanner() {
  bannerWanted = true;
  if (banner.Get() == nullptr) BuildBanner();
  GameObject* object = banner.Get();
  if (object == nullptr || object->activeSelf()) return;
  object->SetActive(true);
  const AdInfo info = InfoOf(AdUnitFormat::Banner, "Banner");
  After(settings.latencySeconds, [this, info] {
    // A banner that is hidden when its answer comes due reports nothing and pays nothing. Unlike
    // Load, this answer depends on reachability alone and makes no fill draw.
    if (!IsBannerShowing()) return;
    IAdNetworkListener* listener = DesktopAdNetworkListener(engine);
    if (listener == nullptr) return;
    if (!Reachable()) {
      listener->OnAdLoadFailed(AdUnitFormat::Banner, AdErrorCode::NoConnection);
      return;
    }
    listener->OnAdLoaded(AdUnitFormat::Banner);
    listener->OnAdRevenuePaid(info);
  });
}

void DesktopAdNetwork::HideBanner() {
  bannerWanted = false;
  if (GameObject* object = banner.Get()) object->SetActive(false);
}

bool DesktopAdNetwork::IsBannerShowing() const {
  const GameObject* object = banner.Get();
  return object != nullptr && object->activeSelf();
}

// The time passed in must come from the same clock as Time::unscaledTimeAsDouble, which After uses
// for the due times.
void DesktopAdNetwork::Update(double unscaledNow) {
  now = unscaledNow;
  // Answers may schedule more answers: run what is due from a snapshot.
  std::vector<Pending> due;
  // Due entries are moved out before any of them runs, because After appends to pending and could
  // invalidate the iterator.
  for (auto it = pending.begin(); it != pending.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
  // Runs in the order of queueing, not of due times. Work queued by one of these waits for the
  // next Update, even with a latency of 0.
  for (Pending& p : due) p.run();
}

}  // namespace platform
