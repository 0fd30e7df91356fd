/*
 * Holds the settings of the staff, one class for each kind over an abstract base with the shared
 * fields. Code that has only a StaffConfig asks Type() for the kind; the class answers with a
 * constant, so the kind is not stored and cannot contradict the record.
 */
#pragma once

#include <string>
#include <vector>

#include "data/AgentTypes.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"

// Staff records are authored with "$type": "FeedStaffConfig", "CleanPooStaffConfig",
// "SecurityStaffConfig", "CashierStaffConfig" or "FisherStaffConfig".
class StaffConfig {
 public:
  // Virtual so that deleting a record through a StaffConfig pointer also destroys the derived
  // part.
  virtual ~StaffConfig() = default;

  std::string Icon;
  platform::Prefab ObjectPrefab;
  float IdlePointStayDuration = 45.0f;  // seconds idle staff stay at an idle point

  // Pure, so a new kind does not become a usable class until it states its type.
  virtual StaffType Type() const = 0;

  // Static, so there is no virtual dispatch: this one covers only the shared fields, and a derived
  // class declares its own version, which hides it.
  static void Describe(platform::Fields<StaffConfig>& f);
  static const platform::SubtypeTable<StaffConfig>& Subtypes();
};

class FeedStaffConfig : public StaffConfig {
 public:
  float FoodFetchTimeoutDuration = 3.0f;
  float FoodLoadTimeoutDuration = 3.0f;

  StaffType Type() const override { return StaffType::Feed; }
  static void Describe(platform::Fields<FeedStaffConfig>& f);
};

class CleanPooStaffConfig : public StaffConfig {
 public:
  StaffType Type() const override { return StaffType::CleanPoo; }
  static void Describe(platform::Fields<CleanPooStaffConfig>& f);
};

class SecurityStaffConfig : public StaffConfig {
 public:
  // The speed is a setting of this record; the other kinds have no such field in theirs.
  float MovementSpeed = 10.0f;

  StaffType Type() const override { return StaffType::Security; }
  static void Describe(platform::Fields<SecurityStaffConfig>& f);
};

class CashierStaffConfig : public StaffConfig {
 public:
  float CollectionMoneyInterval = 20.0f;

  StaffType Type() const override { return StaffType::Cashier; }
  static void Describe(platform::Fields<CashierStaffConfig>& f);
};

class FisherStaffConfig : public StaffConfig {
 public:
  StaffType Type() const override { return StaffType::Fisher; }
  static void Describe(platform::Fields<FisherStaffConfig>& f);
};
