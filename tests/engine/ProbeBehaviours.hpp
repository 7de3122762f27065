#pragma once
// Behaviours that only record what happens to them, for the engine's scene tests.

#include <string>
#include <vector>

namespace probe {
/// Every step the probes took, in order: "A.Awake", "B.Start", "A.tick", ...
std::vector<std::string>& Events();
/// Clicks counted by CounterBehaviour.
int& Clicks();
}  // namespace probe
