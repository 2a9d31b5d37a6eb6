#pragma once
// An event that any test may raise, for fakes standing in for the component that would
// own and raise it. It is its own owner, so production events stay owner-only.
#include <engine/core/Event.h>

namespace testkit {

template <class... Args>
class TestEvent : public engine::Event<TestEvent<Args...>, Args...> {
 public:
  using engine::Event<TestEvent<Args...>, Args...>::Raise;
};

}  // namespace testkit
