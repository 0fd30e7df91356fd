#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>


#include "platform/data/Json.h"

namespace platform {

class GameObject;

// Where object references written as paths ("Body/Trough") are looked up:
// relative to the root of the prefab or scene file they are written in.
class ReferenceScope {
 public:
  virtual ~ReferenceScope() = default;
  // While checking a file: whether `path` names one of its objects.
  virtual bool Contains(std::string_view path) const = 0;
  // While building: the object, once the whole tree exists.
  virtual GameObject* Find(std::string_view path) const = 0;
};

// The state of reading authored or saved data: where we are (file, object,
// field) for messages, the first error, and the references waiting for their
// objects.
class ReadContext {
 public:
  // Check reads into scratch values to validate a file; Build reads into the real objects.
  enum class Mode { Check, Build };
  // Called with the referenced object once it exists; writes `error` and returns false on a mismatch.
  using Assign = std::function<bool(GameObject& target, std::string& error)>;

  explicit ReadContext(std::string file = {}, Mode mode = Mode::Build);

  Mode mode() const { return readMode; }
  // Unknown members are errors in authored data and skipped in saved texts.
  bool strict = true;
  // A record may be written as the name of a file of data/config ("Items.json").
  bool allowIncludes = false;
  // Saved texts: a member that cannot be read keeps the value it had (its
  // default) and the problem becomes a warning, so one damaged member never
  // costs the rest of the record; null stands for an empty array or
  // dictionary. Authored data stops at the first error instead.
  bool recover = false;

  const std::string& file() const { return fileName; }
  void SetFile(std::string_view value);
  const std::string& objectPath() const { return object; }
  // Copied into the text kept, whose room is reused from object to object.
  void SetObjectPath(std::string_view value);

  // The field being read, as a stack: "ZooSite", "AnimalUnlockInfos", "[1]", "Price".
  // Names are kept as views, so the text they point into (a description's
  // field name, a key of the JSON being read) must outlive the push; in
  // Build mode, until ResolveReferences. Nothing is formatted until a message
  // needs it.
  void PushField(std::string_view name) { PushSegment({name, 0, FieldKind::Name}); }
  void PushIndex(size_t index) { PushSegment({{}, index, FieldKind::Index}); }
  void PushKey(std::string_view key) { PushSegment({key, 0, FieldKind::Key}); }
  void PopField() { fields.pop_back(); }
  void ClearFields() { fields.clear(); }
  std::string FieldPath() const;

  // Records the first error with its location and returns false.
  bool Fail(std::string_view message);
  bool FailType(std::string_view expected, const Json& got);
  bool Failed() const { return !errorText.empty(); }
  const std::string& Error() const { return errorText; }
  // Moves the error into Warnings() so reading can go on.
  void RecoverFromError();
  // "location: problem" of each member that took its default, in reading order.
  const std::vector<std::string>& Warnings() const { return warnings; }
  // "file: object 'a/b': field 'C.d'"
  std::string Location() const;

  void SetScope(std::shared_ptr<const ReferenceScope> value) { scopeValue = std::move(value); }
  const std::shared_ptr<const ReferenceScope>& scope() const { return scopeValue; }
  // Reads a reference (a path string or null). Checking validates the path;
  // building queues `assign` until ResolveReferences.
  bool ReadReference(const Json& value, std::string_view expected, Assign assign);
  bool ResolveReferences();

  // Reads the configuration file `name` and hands its JSON to `body` with
  // the location switched to that file.
  bool ReadInclude(std::string_view name, const std::function<bool(const Json&)>& body);

  // Saves and restores the location around reading another file's objects.
  struct FieldKind {
    enum Value : uint8_t { Name, Index, Key };
  };
  struct FieldSegment {
    std::string_view name;
    size_t index = 0;
    FieldKind::Value kind = FieldKind::Name;
  };
  struct SavedLocation {
    std::string file;
    std::string object;
    std::vector<FieldSegment> fields;
    std::shared_ptr<const ReferenceScope> scope;
  };
  SavedLocation SaveLocation() const { return {fileName, object, fields, scopeValue}; }
  void RestoreLocation(SavedLocation saved);

 private:
  // Where a queued reference was written: its message is only made if it fails.
  struct PendingPlace {
    std::string file;
    std::string object;
  };
  struct PendingReference {
    std::shared_ptr<const ReferenceScope> scope;
    std::string_view path;  // into the JSON being built from
    Assign assign;
    uint32_t place = 0;
    uint32_t fieldsBegin = 0;
    uint32_t fieldsEnd = 0;
  };

  void PushSegment(const FieldSegment& segment) {
    if (fields.capacity() == 0) fields.reserve(16);  // one allocation for any usual depth
    fields.push_back(segment);
  }
  static std::string LocationText(std::string_view file, std::string_view object, const FieldSegment* begin,
                                  const FieldSegment* end);
  uint32_t CurrentPlace();

  Mode readMode;
  std::string fileName;
  std::string object;
  std::vector<FieldSegment> fields;
  // Bumped whenever the file or object changes, so queued references of one
  // object share one place.
  uint64_t placeVersion = 0;
  uint64_t pendingPlaceVersion = ~uint64_t{0};
  std::vector<PendingPlace> pendingPlaces;
  std::vector<FieldSegment> pendingFields;
  std::string errorText;
  std::vector<std::string> warnings;
  std::shared_ptr<const ReferenceScope> scopeValue;
  std::vector<PendingReference> pending;
};

// Pushes a field for the lifetime of the guard.
class FieldGuard {
 public:
  FieldGuard(ReadContext& context, std::string_view name) : ctx(context) { ctx.PushField(name); }
  FieldGuard(ReadContext& context, size_t index) : ctx(context) { ctx.PushIndex(index); }
  ~FieldGuard() { ctx.PopField(); }
  FieldGuard(const FieldGuard&) = delete;
  FieldGuard& operator=(const FieldGuard&) = delete;

 private:
  ReadContext& ctx;
};

}  // namespace platform
