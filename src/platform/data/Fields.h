#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/data/Json.h"
#include "platform/data/ReadContext.h"

namespace platform {

template <class T>
class Fields;

// How values of type V are read from JSON (and, where it makes sense, written).
// Each specialisation has `static bool Read(V& out, const Json&, ReadContext&)`
// and optionally `static Json Write(const V&)`. The codecs live in FieldCodec.h.
template <class V>
struct FieldCodec;

template <class V>
concept ReadableField = requires(V& v, const Json& j, ReadContext& ctx) {
  { FieldCodec<V>::Read(v, j, ctx) } -> std::same_as<bool>;
};
template <class V>
concept WritableField = requires(const V& v) {
  { FieldCodec<V>::Write(v) } -> std::convertible_to<Json>;
};

// A record describes its authored or stored members once, in a static member:
//
//   struct ZoneConfig {
//     int PurchasePrice = 0;
//     static void Describe(platform::Fields<ZoneConfig>& f) { f.Add("PurchasePrice", &ZoneConfig::PurchasePrice); }
//   };
//
// The same description reads scene and prefab components, configuration
// records and saved texts, and writes members in the order they were added.
template <class T>
concept DescribedRecord = requires(Fields<T>& f) {
  T::Describe(f);
};

// One described member, seen through a pointer to its record: reads and
// writes the member with its codec. The record type is erased so that
// finding, reading and writing members is compiled once (Fields.cpp), not
// in every file that reads a record.
class FieldSlot {
 public:
  virtual ~FieldSlot() = default;
  // False: the member is ignored on reading (a computed discriminator).
  virtual bool Reads() const { return true; }
  virtual bool Read(void* record, const Json& value, ReadContext& ctx) const = 0;
  // Reads into a scratch value, for checking a file without a record.
  virtual bool Check(const Json& value, ReadContext& ctx) const = 0;
  // False: never written.
  virtual bool Writes() const = 0;
  virtual Json Write(const void* record) const = 0;
};

// The members of one record type, in the order they were added.
class FieldTable {
 public:
  struct Entry {
    std::string name;
    std::unique_ptr<FieldSlot> slot;
  };

  const std::vector<Entry>& Entries() const { return entries; }
  const Entry* Find(std::string_view name) const;

  // `record` points to an object of the described type.
  bool ReadInto(void* record, const Json& value, ReadContext& ctx, std::string_view skipKey) const;
  bool Check(const Json& value, ReadContext& ctx) const;
  Json Write(const void* record) const;

 protected:
  // A derived record may describe a base member again; the later one wins, in the first place.
  void Put(std::string name, std::unique_ptr<FieldSlot> slot);

 private:
  std::vector<Entry> entries;
};

namespace fieldslots {

template <class T, class V, class Owner>
class Member final : public FieldSlot {
 public:
  explicit Member(V Owner::*m) : member(m) {}
  bool Read(void* record, const Json& value, ReadContext& ctx) const override {
    V& target = static_cast<Owner&>(*static_cast<T*>(record)).*member;
    if constexpr (std::is_copy_assignable_v<V>) {
      if (ctx.recover) {
        // A member that fails halfway keeps the value it had.
        V scratch = target;
        if (!FieldCodec<V>::Read(scratch, value, ctx)) return false;
        target = std::move(scratch);
        return true;
      }
    }
    return FieldCodec<V>::Read(target, value, ctx);
  }
  bool Check(const Json& value, ReadContext& ctx) const override {
    V scratch{};
    return FieldCodec<V>::Read(scratch, value, ctx);
  }
  bool Writes() const override { return WritableField<V>; }
  Json Write(const void* record) const override {
    if constexpr (WritableField<V>) {
      return FieldCodec<V>::Write(static_cast<const Owner&>(*static_cast<const T*>(record)).*member);
    } else {
      return nullptr;
    }
  }

 private:
  V Owner::*member;
};

// A member whose value must pass `valid`; one that does not stops reading with
// "must be <requirement>" at the member's location.
template <class T, class V, class Owner>
class CheckedMember final : public FieldSlot {
 public:
  CheckedMember(V Owner::*m, bool (*check)(const V&), const char* need) : member(m), valid(check), requirement(need) {}
  bool Read(void* record, const Json& value, ReadContext& ctx) const override {
    V scratch = static_cast<Owner&>(*static_cast<T*>(record)).*member;
    if (!FieldCodec<V>::Read(scratch, value, ctx)) return false;
    if (!valid(scratch)) return ctx.Fail(std::string("must be ") + requirement + ", is " + value.dump());
    static_cast<Owner&>(*static_cast<T*>(record)).*member = std::move(scratch);
    return true;
  }
  bool Check(const Json& value, ReadContext& ctx) const override {
    V scratch{};
    if (!FieldCodec<V>::Read(scratch, value, ctx)) return false;
    if (!valid(scratch)) return ctx.Fail(std::string("must be ") + requirement + ", is " + value.dump());
    return true;
  }
  bool Writes() const override { return WritableField<V>; }
  Json Write(const void* record) const override {
    if constexpr (WritableField<V>) {
      return FieldCodec<V>::Write(static_cast<const Owner&>(*static_cast<const T*>(record)).*member);
    } else {
      return nullptr;
    }
  }

 private:
  V Owner::*member;
  bool (*valid)(const V&);
  const char* requirement;
};

template <class T, class V>
class Property final : public FieldSlot {
 public:
  Property(std::function<V(const T&)> getter, std::function<void(T&, V)> setter)
      : get(std::move(getter)), set(std::move(setter)) {}
  bool Read(void* record, const Json& value, ReadContext& ctx) const override {
    T& typed = *static_cast<T*>(record);
    V scratch = get ? get(typed) : V{};
    if (!FieldCodec<V>::Read(scratch, value, ctx)) return false;
    set(typed, std::move(scratch));
    return true;
  }
  bool Check(const Json& value, ReadContext& ctx) const override {
    V scratch{};
    return FieldCodec<V>::Read(scratch, value, ctx);
  }
  bool Writes() const override { return WritableField<V> && get != nullptr; }
  Json Write(const void* record) const override {
    if constexpr (WritableField<V>) {
      if (get) return FieldCodec<V>::Write(get(*static_cast<const T*>(record)));
    }
    return nullptr;
  }

 private:
  std::function<V(const T&)> get;
  std::function<void(T&, V)> set;
};

template <class T>
class Computed final : public FieldSlot {
 public:
  explicit Computed(std::function<Json(const T&)> writer) : write(std::move(writer)) {}
  bool Reads() const override { return false; }
  bool Read(void*, const Json&, ReadContext&) const override { return true; }
  bool Check(const Json&, ReadContext&) const override { return true; }
  bool Writes() const override { return true; }
  Json Write(const void* record) const override { return write(*static_cast<const T*>(record)); }

 private:
  std::function<Json(const T&)> write;
};

// A member of base record B seen from derived record T. The base table
// lives as long as the program, like every table.
template <class T, class B>
class FromBase final : public FieldSlot {
 public:
  explicit FromBase(const FieldSlot& base) : inner(base) {}
  bool Reads() const override { return inner.Reads(); }
  bool Read(void* record, const Json& value, ReadContext& ctx) const override {
    return inner.Read(static_cast<B*>(static_cast<T*>(record)), value, ctx);
  }
  bool Check(const Json& value, ReadContext& ctx) const override { return inner.Check(value, ctx); }
  bool Writes() const override { return inner.Writes(); }
  Json Write(const void* record) const override {
    return inner.Write(static_cast<const B*>(static_cast<const T*>(record)));
  }

 private:
  const FieldSlot& inner;
};

}  // namespace fieldslots

template <class T>
class Fields : public FieldTable {
 public:
  template <class V, class Owner>
  requires std::is_base_of_v<Owner, T> && ReadableField<V> Fields& Add(std::string name, V Owner::*member) {
    Put(std::move(name), std::make_unique<fieldslots::Member<T, V, Owner>>(member));
    return *this;
  }

  // A member that only takes values passing `valid` ("a duration above 0"):
  // authored data with another value stops loading, naming file and field.
  template <class V, class Owner>
  requires std::is_base_of_v<Owner, T> && ReadableField<V> Fields& Add(std::string name, V Owner::*member,
                                                                       bool (*valid)(const V&),
                                                                       const char* requirement) {
    Put(std::move(name), std::make_unique<fieldslots::CheckedMember<T, V, Owner>>(member, valid, requirement));
    return *this;
  }

  // A value reached through accessors, for members whose setter does more
  // than store (a mesh from a shape description). `get` may be null: then the
  // value is read into a default V and never written. Not for references,
  // which are set after the whole file has been read.
  template <class V>
  requires ReadableField<V> Fields& AddProperty(std::string name, std::function<V(const T&)> get,
                                                std::function<void(T&, V)> set) {
    Put(std::move(name), std::make_unique<fieldslots::Property<T, V>>(std::move(get), std::move(set)));
    return *this;
  }

  // A member that is written from the record and ignored when read (a type discriminator).
  Fields& AddComputed(std::string name, std::function<Json(const T&)> write) {
    Put(std::move(name), std::make_unique<fieldslots::Computed<T>>(std::move(write)));
    return *this;
  }

  // Includes the members of the base record B first.
  template <class B>
  requires std::is_base_of_v<B, T> && DescribedRecord<B> Fields& Base() {
    for (const Entry& base : Fields<B>::Of().Entries()) {
      Put(base.name, std::make_unique<fieldslots::FromBase<T, B>>(*base.slot));
    }
    return *this;
  }

  // The description of T, built once from T::Describe.
  static const Fields& Of() requires DescribedRecord<T> {
    static const Fields fields = [] {
      Fields f;
      T::Describe(f);
      return f;
    }();
    return fields;
  }
};

// Reads the members present in `value` into `out`; absent members keep their
// values, and so do unreadable ones when the context recovers (saved texts).
// `skipKey` names a member that is not a field (a discriminator).
template <DescribedRecord T>
bool ReadRecord(T& out, const Json& value, ReadContext& ctx, std::string_view skipKey = {}) {
  return Fields<T>::Of().ReadInto(&out, value, ctx, skipKey);
}

// Checks `value` against the description of T without a T (components).
template <DescribedRecord T>
bool CheckRecord(const Json& value, ReadContext& ctx) {
  return Fields<T>::Of().Check(value, ctx);
}

// Every written member of `value`, in the order of its description.
template <DescribedRecord T>
Json WriteRecord(const T& value) {
  return Fields<T>::Of().Write(&value);
}

// The concrete types behind a base record held by pointer, told apart by a
// discriminator member. A base declares `static const SubtypeTable<Base>& Subtypes();`.
template <class Base>
class SubtypeTable {
 public:
  explicit SubtypeTable(std::string discriminatorName) : discriminator(std::move(discriminatorName)) {}

  template <class D>
  requires std::is_base_of_v<Base, D> && DescribedRecord<D> SubtypeTable& Add(std::string name) {
    subtypes.push_back(Subtype{std::move(name), std::type_index(typeid(D)), [] { return std::make_shared<D>(); },
                               [skip = discriminator](Base& record, const Json& value, ReadContext& ctx) {
                                 return ReadRecord(static_cast<D&>(record), value, ctx, skip);
                               },
                               [](const Base& record) { return WriteRecord(static_cast<const D&>(record)); }});
    return *this;
  }

  // Records with a missing, null or unknown discriminator are read as Base
  // itself; without this they are an error.
  template <class B = Base>
  requires DescribedRecord<B> &&(!std::is_abstract_v<B>)SubtypeTable& ReadOthersAsBase() {
    fallback = Subtype{{},
                       std::type_index(typeid(B)),
                       [] { return std::make_shared<B>(); },
                       [skip = discriminator](Base& record, const Json& value, ReadContext& ctx) {
                         return ReadRecord(static_cast<B&>(record), value, ctx, skip);
                       },
                       [](const Base& record) { return WriteRecord(static_cast<const B&>(record)); }};
    hasFallback = true;
    return *this;
  }

  const std::string& Discriminator() const { return discriminator; }

  bool Read(std::shared_ptr<Base>& out, const Json& value, ReadContext& ctx) const {
    if (!value.is_object()) return ctx.FailType("an object", value);
    const Subtype* chosen = hasFallback ? &fallback : nullptr;
    const auto it = value.find(discriminator);
    if (it != value.end() && it->is_string()) {
      for (const Subtype& s : subtypes) {
        if (s.name == it->template get_ref<const std::string&>()) chosen = &s;
      }
    }
    if (chosen == nullptr) {
      FieldGuard guard(ctx, discriminator);
      if (it == value.end() || it->is_null()) return ctx.Fail("missing; it names the kind of record");
      if (!it->is_string()) return ctx.FailType("a string", *it);
      return ctx.Fail("unknown kind '" + it->template get<std::string>() + "'; known: " + KnownNames());
    }
    std::shared_ptr<Base> created = chosen->create();
    if (!chosen->read(*created, value, ctx)) return false;
    out = std::move(created);
    return true;
  }

  Json Write(const Base& value) const {
    const std::type_index type(typeid(value));
    for (const Subtype& s : subtypes) {
      if (s.type == type) return s.write(value);
    }
    if (hasFallback && fallback.type == type) return fallback.write(value);
    return nullptr;  // a type nobody listed has no stored form
  }

 private:
  struct Subtype {
    std::string name;
    std::type_index type;
    std::function<std::shared_ptr<Base>()> create;
    std::function<bool(Base&, const Json&, ReadContext&)> read;
    std::function<Json(const Base&)> write;
  };
  std::string KnownNames() const {
    std::string names;
    for (const Subtype& s : subtypes) names += (names.empty() ? "" : ", ") + s.name;
    return names;
  }

  std::string discriminator;
  std::vector<Subtype> subtypes;
  Subtype fallback{{}, std::type_index(typeid(void)), nullptr, nullptr, nullptr};
  bool hasFallback = false;
};

template <class T>
concept PolymorphicRecord = requires {
  { T::Subtypes() } -> std::convertible_to<const SubtypeTable<T>&>;
};

}  // namespace platform

#include "platform/data/FieldCodec.h"
