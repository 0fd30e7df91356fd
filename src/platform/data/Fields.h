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

template <class T>
class Fields {
 public:
  struct Entry {
    std::string name;
    std::function<bool(T&, const Json&, ReadContext&)> read;  // empty: ignored on reading
    std::function<bool(const Json&, ReadContext&)> check;     // reads into a scratch value
    std::function<Json(const T&)> write;                      // empty: never written
  };

  template <class V, class Owner>
  requires std::is_base_of_v<Owner, T> && ReadableField<V> Fields& Add(std::string name, V Owner::*member) {
    Entry entry;
    entry.name = std::move(name);
    entry.read = [member](T& record, const Json& value, ReadContext& ctx) {
      V& target = static_cast<Owner&>(record).*member;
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
    };
    entry.check = [](const Json& value, ReadContext& ctx) {
      V scratch{};
      return FieldCodec<V>::Read(scratch, value, ctx);
    };
    if constexpr (WritableField<V>) {
      entry.write = [member](const T& record) -> Json {
        return FieldCodec<V>::Write(static_cast<const Owner&>(record).*member);
      };
    }
    Put(std::move(entry));
    return *this;
  }

  // A value reached through accessors, for members whose setter does more
  // than store (a mesh from a shape description). `get` may be null: then the
  // value is read into a default V and never written. Not for references,
  // which are set after the whole file has been read.
  template <class V>
  requires ReadableField<V> Fields& AddProperty(std::string name, std::function<V(const T&)> get,
                                                std::function<void(T&, V)> set) {
    Entry entry;
    entry.name = std::move(name);
    entry.read = [get, set](T& record, const Json& value, ReadContext& ctx) {
      V scratch = get ? get(record) : V{};
      if (!FieldCodec<V>::Read(scratch, value, ctx)) return false;
      set(record, std::move(scratch));
      return true;
    };
    entry.check = [](const Json& value, ReadContext& ctx) {
      V scratch{};
      return FieldCodec<V>::Read(scratch, value, ctx);
    };
    if constexpr (WritableField<V>) {
      if (get) entry.write = [get](const T& record) -> Json { return FieldCodec<V>::Write(get(record)); };
    }
    Put(std::move(entry));
    return *this;
  }

  // A member that is written from the record and ignored when read (a type discriminator).
  Fields& AddComputed(std::string name, std::function<Json(const T&)> write) {
    Entry entry;
    entry.name = std::move(name);
    entry.check = [](const Json&, ReadContext&) { return true; };
    entry.write = std::move(write);
    Put(std::move(entry));
    return *this;
  }

  // Includes the members of the base record B first.
  template <class B>
  requires std::is_base_of_v<B, T> && DescribedRecord<B> Fields& Base() {
    for (const auto& base : Fields<B>::Of().Entries()) {
      Entry entry;
      entry.name = base.name;
      if (base.read) {
        entry.read = [read = base.read](T& record, const Json& value, ReadContext& ctx) {
          return read(static_cast<B&>(record), value, ctx);
        };
      }
      entry.check = base.check;
      if (base.write) {
        entry.write = [write = base.write](const T& record) { return write(static_cast<const B&>(record)); };
      }
      Put(std::move(entry));
    }
    return *this;
  }

  const std::vector<Entry>& Entries() const { return entries; }
  const Entry* Find(std::string_view name) const {
    for (const Entry& e : entries) {
      if (e.name == name) return &e;
    }
    return nullptr;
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

 private:
  void Put(Entry entry) {
    // A derived record may describe a base member again; the later one wins, in the first place.
    for (Entry& e : entries) {
      if (e.name == entry.name) {
        e = std::move(entry);
        return;
      }
    }
    entries.push_back(std::move(entry));
  }

  std::vector<Entry> entries;
};

// Reads the members present in `value` into `out`; absent members keep their
// values, and so do unreadable ones when the context recovers (saved texts).
// `skipKey` names a member that is not a field (a discriminator).
template <DescribedRecord T>
bool ReadRecord(T& out, const Json& value, ReadContext& ctx, std::string_view skipKey = {}) {
  if (value.is_string() && ctx.allowIncludes) {
    return ctx.ReadInclude(value.get_ref<const std::string&>(),
                           [&](const Json& included) { return ReadRecord(out, included, ctx, skipKey); });
  }
  if (!value.is_object()) return ctx.FailType("an object", value);
  const Fields<T>& fields = Fields<T>::Of();
  for (const auto& [key, member] : value.items()) {
    if (!skipKey.empty() && key == skipKey) continue;
    const auto* entry = fields.Find(key);
    if (entry == nullptr) {
      if (!ctx.strict) continue;
      FieldGuard guard(ctx, key);
      return ctx.Fail("no such field");
    }
    if (!entry->read) continue;
    FieldGuard guard(ctx, key);
    if (entry->read(out, member, ctx)) continue;
    if (!ctx.recover) return false;
    ctx.RecoverFromError();
  }
  return true;
}

// Checks `value` against the description of T without a T (components).
template <DescribedRecord T>
bool CheckRecord(const Json& value, ReadContext& ctx) {
  if (!value.is_object()) return ctx.FailType("an object", value);
  const Fields<T>& fields = Fields<T>::Of();
  for (const auto& [key, member] : value.items()) {
    const auto* entry = fields.Find(key);
    FieldGuard guard(ctx, key);
    if (entry == nullptr) return ctx.Fail("no such field");
    if (!entry->check(member, ctx)) return false;
  }
  return true;
}

// Every written member of `value`, in the order of its description.
template <DescribedRecord T>
Json WriteRecord(const T& value) {
  Json object = Json::object();
  for (const auto& entry : Fields<T>::Of().Entries()) {
    if (entry.write) object[entry.name] = entry.write(value);
  }
  return object;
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
