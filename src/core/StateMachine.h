#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "core/AgentStateClock.h"
#include "platform/core/Log.h"
#include "platform/data/EnumNames.h"
#include "platform/rx/ReactiveProperty.h"

namespace Tamberlin::StateMachine {

// The finite state machine of every agent (animals, visitors, staff). The
// context is the controller component that owns the machine; a concrete
// machine only says which state object serves each state type. States are
// created on first entry and kept for reuse.
//
// A transition exits the current state, enters the new one and then publishes
// its type. A transition requested while entering runs to completion first, so
// the final type is published twice and the intermediate one never.
template <class TContext, class TStateType>
class StateMachine : public AgentStateClock {
 public:
  class StateBase {
   public:
    explicit StateBase(StateMachine& machine) : machine(machine) {}
    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;
    virtual ~StateBase() = default;

    StateMachine& Machine() const { return machine; }
    TContext& Context() const { return machine.Context(); }

    virtual TStateType StateType() const = 0;
    virtual void OnEnter() = 0;
    virtual void Update() = 0;
    virtual void OnExit() = 0;
    // Only the state current when the machine is destroyed receives it.
    virtual void OnDestroy() = 0;
    // How long the agent may stay in this state; a state that waits for the
    // player or for work by design says Unbounded.
    virtual double MaxSeconds() const { return AgentStateClock::DefaultMaxStateSeconds; }

   protected:
    void ChangeState(TStateType stateType) { machine.ChangeState(stateType); }

   private:
    StateMachine& machine;
  };

  // The machine lives inside its context (the controller), so it keeps a reference to it.
  StateMachine(TContext& context, TStateType initialStateType)
      : context(context), currentStateType(initialStateType), stateTypeSubject(initialStateType) {
    if constexpr (std::is_base_of_v<platform::Component, TContext>) SetOwner(&context);
  }
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;
  ~StateMachine() override = default;

  TContext& Context() const { return context; }
  // Null before Start().
  StateBase* CurrentState() const { return currentState; }
  // Before Start(), the initial type.
  TStateType CurrentStateType() const { return currentStateType; }
  const platform::rx::ReadOnlyReactiveProperty<TStateType>& StateTypeObservable() const { return stateTypeSubject; }

  // Enters the initial state; the controller calls it on its first frame.
  void Start() { ChangeState(currentStateType); }

  // Makes the state object for `stateType` now, so changing to it later
  // allocates nothing mid-game; false for a type the factory does not know.
  bool Prepare(TStateType stateType) { return FindOrCreate(stateType) != nullptr; }

  // Every frame, from the controller. Does nothing before Start().
  void Update() {
    if (currentState != nullptr) currentState->Update();
  }

  // When the controller is destroyed: completes the observable, then tells the
  // current state (and no cached one). Later transitions are not published.
  virtual void Destroy() {
    if (destroyed) return;
    destroyed = true;
    stateTypeSubject.OnCompleted();
    if (currentState != nullptr) currentState->OnDestroy();
  }

  // No guard against the current type: it exits and re-enters the same object.
  // A type the factory does not know is refused and the machine stays put.
  void ChangeState(TStateType stateType) {
    StateBase* next = FindOrCreate(stateType);
    if (next == nullptr) {
      platform::Log::Error("state machine: no state for type " + std::to_string(static_cast<long long>(stateType)));
      return;
    }
    if (currentState != nullptr) currentState->OnExit();
    currentState = next;
    currentStateType = next->StateType();
    MarkStateEntered();
    currentState->OnEnter();
    stateTypeSubject.SetValueAndForceNotify(currentStateType);
  }

 double MaxStateSeconds() const override {
    if (destroyed || currentState == nullptr) return AgentStateClock::Unbounded;
    return currentState->MaxSeconds();
  }
  std::string DescribeState() const override {
    std::string_view name;
    if constexpr (platform::NamedEnum<TStateType>) name = platform::EnumName(currentStateType);
    return AgentStateClock::DescribeState(typeid(TStateType).name(), static_cast<int64_t>(currentStateType), name);
  }

 protected:
  // The state object for `stateType`, owned by the machine; null for an unknown type.
  virtual std::unique_ptr<StateBase> CreateState(TStateType stateType) = 0;

 private:
  StateBase* FindOrCreate(TStateType stateType) {
    if (auto it = statesLookup.find(stateType); it != statesLookup.end()) return it->second.get();
    std::unique_ptr<StateBase> created = CreateState(stateType);
    if (created == nullptr) return nullptr;
    StateBase* state = created.get();
    statesLookup.emplace(stateType, std::move(created));
    return state;
  }

  TContext& context;
  StateBase* currentState = nullptr;
  TStateType currentStateType;
  platform::rx::ReactiveProperty<TStateType> stateTypeSubject;
  std::unordered_map<TStateType, std::unique_ptr<StateBase>> statesLookup;
  bool destroyed = false;
};

}  // namespace Tamberlin::StateMachine
