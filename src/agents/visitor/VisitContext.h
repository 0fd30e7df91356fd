#pragma once

#include <string>

#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/rx/Disposable.h"

class IZooSite;
namespace platform {
class Transform;
}

namespace Tamberlin::Visitor {

// One enclosure a visitor is on its way to or watching: the visit point it
// holds there and the handle that frees it.
class VisitContext {
 public:
  VisitContext(IZooSite& zooSite, platform::Ref<platform::Transform> visitPoint, platform::rx::Disposable reservation);
  ~VisitContext();
  VisitContext(const VisitContext&) = delete;
  VisitContext& operator=(const VisitContext&) = delete;

  // None once the enclosure is gone.
  IZooSite* ZooSite() const { return zooSite.Get(); }
  platform::Transform* VisitPoint() const { return visitPoint.Get(); }
  // The enclosure's animal icon, asked for once and kept.
  const std::string& GetVisitingAnimalIcon();
  // Frees the visit point.
  void Dispose();

 private:
  platform::InterfaceRef<IZooSite> zooSite;
  platform::Ref<platform::Transform> visitPoint;
  platform::rx::Disposable visitReservation;
  std::string chosenAnimalIcon;
  bool iconChosen = false;
};

}  // namespace Tamberlin::Visitor
