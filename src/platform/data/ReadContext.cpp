#include <fmt/format.h>

#include "platform/data/ReadContext.h"

#include "platform/core/GameObject.h"
#include "platform/data/ContentLibrary.h"

namespace platform {

ReadContext::ReadContext(std::string file, Mode mode) : readMode(mode), fileName(std::move(file)) {}

std::string ReadContext::FieldPath() const {
  std::string path;
  for (const std::string& segment : fields) {
    if (!path.empty() && segment.front() != '[') path += '.';
    path += segment;
  }
  return path;
}

std::string ReadContext::Location() const {
  std::string text = fileName.empty() ? std::string("<text>") : fileName;
  if (!object.empty()) text += ": object '" + object + "'";
  if (!fields.empty()) text += ": field '" + FieldPath() + "'";
  return text;
}

bool ReadContext::Fail(std::string_view message) {
  if (errorText.empty()) errorText = Location() + ": " + std::string(message);
  return false;
}

void ReadContext::RecoverFromError() {
  if (errorText.empty()) return;
  warnings.push_back(std::move(errorText));
  errorText.clear();
}

bool ReadContext::FailType(std::string_view expected, const Json& got) {
  return Fail("expected " + std::string(expected) + ", got " + std::string(JsonFormat::KindName(got)));
}

bool ReadContext::ReadReference(const Json& value, std::string_view expected, Assign assign) {
  if (value.is_null()) return true;
  if (!value.is_string()) return FailType(expected, value);
  if (!scopeValue) return Fail("object references are only allowed in scene and prefab files");
  const std::string& path = value.get_ref<const std::string&>();
  if (readMode == Mode::Check) {
    if (!scopeValue->Contains(path)) return Fail("no object at path '" + path + "'");
    return true;
  }
  pending.push_back({Location(), scopeValue, path, std::move(assign)});
  return true;
}

bool ReadContext::ResolveReferences() {
  std::vector<PendingReference> batch = std::move(pending);
  pending.clear();
  for (PendingReference& reference : batch) {
    GameObject* target = reference.scope->Find(reference.path);
    std::string error;
    if (target == nullptr) {
      error = "no object at path '" + reference.path + "'";
    } else if (reference.assign(*target, error)) {
      continue;
    }
    if (errorText.empty()) errorText = reference.location + ": " + error;
    return false;
  }
  return true;
}

bool ReadContext::ReadInclude(std::string_view name, const std::function<bool(const Json&)>& body) {
  const std::string path = ContentLibrary::ConfigPath(name);
  if (path.empty()) return Fail(fmt::format("'{}' is not a file name of the configuration folder", name));
  Json included;
  std::string error;
  if (!ContentLibrary::TryLoadJson(path, included, error)) return Fail(error);
  const bool hadError = Failed();
  const std::string includedFrom = Location();
  SavedLocation saved = SaveLocation();
  fileName = path;
  object.clear();
  fields.clear();
  scopeValue.reset();  // configuration files hold no object references
  const bool ok = body(included);
  RestoreLocation(std::move(saved));
  if (!ok && !hadError) errorText += " (read for " + includedFrom + ")";
  return ok;
}

void ReadContext::RestoreLocation(SavedLocation saved) {
  fileName = std::move(saved.file);
  object = std::move(saved.object);
  fields = std::move(saved.fields);
  scopeValue = std::move(saved.scope);
}

}  // namespace platform
