#pragma once

#include <cstdint>

// What a work task asks of a staff member.
enum class WorkTaskType : int32_t { Feed = 0, CleanPoo = 1, Fish = 2 };
