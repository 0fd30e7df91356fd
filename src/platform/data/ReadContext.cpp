/*
 * Tracks where a read stands and turns failures into messages that name the file, object and
 * field. Readers push and pop fields as they descend; Fail keeps the first problem, and
 * RecoverFromError turns it into a warning so reading can continue. While building, ReadReference
 * only queues its work, because the target object may not exist yet. ResolveReferences then runs
 * the queue once the tree is complete, and the JSON must still be alive because queued paths point
 * into it.
 */
#include "platform/data/ReadContext.h"

#include <fmt/format.h>

#include <iterator>

#include "platform/core/GameObject.h"
#include "platform/data/ContentLibrary.h"

namespace platform {

ReadContext::ReadContext(std::string file, Mode mode) : readMode(mode), fileName(std::move(file)) {}

void ReadContext::SetFile(std::string_view value) {
  fileName.assign(value);
  // Makes the next queued reference record a new place instead of sharing the previous one.
  ++placeVersion;
}

void ReadContext::SetObjectPath(std::string_view value) {
  object.assign(value);
  ++placeVersion;
}

namespace {
// The name "Items", index 1 and name "Price" give "Items[1].Price". A key is written in quotes
// inside its brackets, and the first name gets no leading dot.
void ReadContextAppendFields(std::string& path, const ReadContext::FieldSegment* begin,
                             const ReadContext::FieldSegment* end) {
  for (const ReadContext::FieldSegment* segment = begin; segment != end; ++segment) {
    switch (segment->kind) {
      case ReadContext::FieldKind::Name:
        if (!path.empty()) path += '.';
        path += segment->name;
        break;
      case ReadContext::FieldKind::Index:
        fmt::format_to(std::back_inserter(path), "[{}]", segment->index);
        break;
      case ReadContext::FieldKind::Key:
        fmt::format_to(std::back_inserter(path), "[\"{}\"]", segment->name);
        break;
    }
  }
}
}  // namespace

std::string ReadContext::FieldPath() const {
  std::string path;
  ReadContextAppendFields(path, fields.data(), fields.data() + fields.size());
  return path;
}

// Takes a plain range of segments so that it serves both the live field stack and a slice saved in
// pendingFields.
std::string ReadContext::LocationText(std::string_view file, std::string_view objectPath, const FieldSegment* begin,
                                      const FieldSegment* end) {
  std::string text = file.empty() ? std::string("<text>") : std::string(file);
  if (!objectPath.empty()) text += fmt::format(": object '{}'", objectPath);
  if (begin != end) {
    std::string path;
    ReadContextAppendFields(path, begin, end);
    text += ": field '" + path + "'";
  }
  return text;
}

std::string ReadContext::Location() const {
  return LocationText(fileName, object, fields.data(), fields.data() + fields.size());
}

bool ReadContext::Fail(std::string_view message) {
  // Later errors are dropped, so the message names the first cause.
  if (errorText.empty()) errorText = Location() + ": " + std::string(message);
  return false;
}

void ReadContext::RecoverFromError() {
  if (errorText.empty()) return;
  warnings.push_back(std::move(errorText));
  // A moved-from string has no guaranteed content, and Failed() relies on it being empty.
  errorText.clear();
}

bool ReadContext::FailType(std::string_view expected, const Json& got) {
  return Fail("expected " + std::string(expected) + ", got " + std::string(JsonFormat::KindName(got)));
}

bool ReadContext::ReadReference(const Json& value, std::string_view expected, Assign assign) {
  // Null leaves the field as it is and queues nothing, even where no scope is set.
  if (value.is_null()) return true;
  if (!value.is_string()) return FailType(expected, value);
  if (!scopeValue) return Fail("object references are only allowed in scene and prefab files");
  const std::string& path = value.get_ref<const std::string&>();
  // Checking covers the path only; whether the object suits the field is decided by `assign` when
  // building.
  if (readMode == Mode::Check) {
    if (!scopeValue->Contains(path)) return Fail("no object at path '" + path + "'");
    return true;
  }
  if (pending.empty()) pending.reserve(16);
  // Kept as offsets because pendingFields may reallocate as it grows. With 5 segments stored and 2
  // on the stack, this reference owns 5 up to 7.
  const auto fieldsBegin = static_cast<uint32_t>(pendingFields.size());
  pendingFields.insert(pendingFields.end(), fields.begin(), fields.end());
  pending.push_back({scopeValue, path, std::move(assign), CurrentPlace(), fieldsBegin,
                     static_cast<uint32_t>(pendingFields.size())});
  return true;
}

uint32_t ReadContext::CurrentPlace() {
  if (pendingPlaceVersion != placeVersion || pendingPlaces.empty()) {
    pendingPlaces.push_back({fileName, object});
    pendingPlaceVersion = placeVersion;
  }
  return static_cast<uint32_t>(pendingPlaces.size() - 1);
}

bool ReadContext::ResolveReferences() {
  // The queue is taken whole, so a failed batch leaves nothing behind for a retry.
  std::vector<PendingReference> batch = std::move(pending);
  pending.clear();
  bool ok = true;
  for (PendingReference& reference : batch) {
    GameObject* target = reference.scope->Find(reference.path);
    std::string error;
    if (target == nullptr) {
      error = fmt::format("no object at path '{}'", reference.path);
    } else if (reference.assign(*target, error)) {
      continue;
    }
    // An error recorded earlier keeps its text, but the result is still false.
    if (errorText.empty()) {
      const PendingPlace& place = pendingPlaces[reference.place];
      errorText = LocationText(place.file, place.object, pendingFields.data() + reference.fieldsBegin,
                               pendingFields.data() + reference.fieldsEnd) +
                  ": " + error;
    }
    ok = false;
    break;
  }
  pendingPlaces.clear();
  pendingFields.clear();
  // A value the counter does not reach in practice, so the next reference records its place
  // afresh.
  pendingPlaceVersion = ~uint64_t{0};
  return ok;
}

bool ReadContext::ReadInclude(std::string_view name, const std::function<bool(const Json&)>& body) {
  const std::string path = ContentLibrary::ConfigPath(name);
  if (path.empty()) return Fail(fmt::format("'{}' is not a file name of the configuration folder", name));
  Json included;
  std::string error;
  if (!ContentLibrary::TryLoadJson(path, included, error)) return Fail(error);
  const bool hadError = Failed();
  // Taken before the location switches, while it still names the place that asked for the include.
  const std::string includedFrom = Location();
  SavedLocation saved = SaveLocation();
  SetFile(path);
  SetObjectPath({});
  fields.clear();
  scopeValue.reset();  // configuration files hold no object references
  const bool ok = body(included);
  RestoreLocation(std::move(saved));
  // If an error existed before the include, the text is about something else and gets no suffix.
  if (!ok && !hadError) errorText += " (read for " + includedFrom + ")";
  return ok;
}

void ReadContext::RestoreLocation(SavedLocation saved) {
  // Goes through the setters so that references queued after an include do not share the included
  // file's place.
  SetFile(saved.file);
  SetObjectPath(saved.object);
  fields = std::move(saved.fields);
  scopeValue = std::move(saved.scope);
}

}  // namespace platform
