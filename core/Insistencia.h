#pragma once

#include <chrono>
#include <functional>

// Another program may hold one of our files for a moment: a virus scanner, the search indexer,
// a backup or sync client opens a file right after it is written or while it is read. A call
// of the system that fails for such a hold is made again after a growing delay, up to a bound
// of a few seconds; the window's repaints are let through meanwhile, so it never looks dead.
// Past the bound the call's last failure stands. Each system's file of Sistema says which of
// its errors a hold causes; the rule of waiting is this one for both.
namespace Sistema
{

inline constexpr std::chrono::milliseconds LimiteInsistencia{4000};

// Makes `chamada`, which returns 0 or the system's error code, until it succeeds, fails for a
// cause that `retido` says waiting cannot mend, or the bound has passed. Its last result.
int InsisteSeRetido(const std::function<int()>& chamada, const std::function<bool(int)>& retido);

} // namespace Sistema
