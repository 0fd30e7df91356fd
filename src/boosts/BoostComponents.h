/*
 * Declares the boost registration, with the registry only forward declared.
 */
#pragma once

namespace platform {
class ComponentRegistry;
}

void RegisterBoostComponents(platform::ComponentRegistry& registry);
