/*
 * Keeps a visit's reservation until it is disposed or destroyed, and its icon from the first
 * successful request on.
 */
#include "agents/visitor/VisitContext.h"

#include "core/IZooSite.h"
#include "platform/core/Transform.h"

namespace Tamberlin::Visitor {

VisitContext::VisitContext(IZooSite& site, platform::Ref<platform::Transform> point, platform::rx::Disposable reservation)
    : zooSite(site), visitPoint(std::move(point)), visitReservation(std::move(reservation)) {}

VisitContext::~VisitContext() { Dispose(); }

const std::string& VisitContext::GetVisitingAnimalIcon() {
  // An enclosure gone before the first request leaves the text empty; one that goes later does not
  // affect the icon already kept.
  if (!iconChosen) {
    if (IZooSite* site = zooSite.Get()) {
      chosenAnimalIcon = site->GetRepresentativeIcon();
      iconChosen = true;
    }
  }
  return chosenAnimalIcon;
}

void VisitContext::Dispose() { visitReservation.Dispose(); }

}  // namespace Tamberlin::Visitor
