// The base of every fixture that needs the emulated PC: a front end of the test's choosing
// and a Machine over it, switched on before each test and off after it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "frontend/headless/headless.h"
#include "platform/machine.h"

namespace kt {

template <class Front = pc::Headless>
class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override { switch_on(); }
  void TearDown() override { machine.reset(); }

  // Switches the PC off, then on afresh over a new front end: its heap empty, its screen
  // blank. prepare sees the front end before the machine does (a clock, keys).
  void switch_on(pc::MachineConfig config = {}, const std::function<void(Front&)>& prepare = {}) {
    machine.reset();
    front = std::make_unique<Front>();
    if (prepare) prepare(*front);
    machine.emplace(*front, config);
  }

  std::unique_ptr<Front> front;
  std::optional<pc::Machine> machine;
};

}  // namespace kt
