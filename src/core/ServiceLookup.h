#pragma once

// How core reaches a service of a higher layer through an interface it
// declares: the composition root installs a plain lookup function at start-up
// (no captured state, so nothing can dangle), and callers ask for the current
// implementation each time instead of keeping it.
template <class I>
class ServiceLookup {
 public:
  using Lookup = I* (*)();

  static void Install(Lookup lookup) { current = lookup; }
  // Null when nothing is installed or the service is gone.
  static I* Current() { return current != nullptr ? current() : nullptr; }

 private:
  static inline Lookup current = nullptr;
};
