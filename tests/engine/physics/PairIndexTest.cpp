#include "PairIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

using engine::physics_detail::PairIndex;

namespace {

// Keys from a wide range but few alive at once: the table stays small and half full, so
// probe runs keep wrapping past its end while entries are erased from the middle of them.
// A second phase grows the table. Every step is checked against a reference map.
TEST(PairIndex, AgreesWithAReferenceMapThroughChurn) {
  PairIndex index(4);
  std::unordered_map<uint64_t, uint32_t> reference;
  std::vector<uint64_t> live;
  std::mt19937 rng(7);
  std::uniform_int_distribution<uint32_t> slot(0, 5000);
  for (uint32_t op = 0; op < 30000; ++op) {
    const size_t target = op < 20000 ? 40 : 3000;
    if (live.size() >= target || (live.size() > 0 && rng() % 4 == 0)) {
      size_t pick = rng() % live.size();
      index.Erase(live[pick]);
      reference.erase(live[pick]);
      live[pick] = live.back();
      live.pop_back();
    } else {
      uint32_t a = slot(rng), b = a + 1 + slot(rng);
      uint64_t key = (uint64_t(a) << 32) | b;
      auto [value, inserted] = index.Insert(key, op);
      auto [it, refInserted] = reference.try_emplace(key, op);
      ASSERT_EQ(inserted, refInserted);
      ASSERT_EQ(*value, it->second);
      if (inserted) live.push_back(key);
    }
    ASSERT_EQ(index.size(), reference.size());
    if (op % 7 == 0) {
      for (uint64_t key : live) ASSERT_NE(index.Find(key), nullptr) << "lost at op " << op;
    }
  }
  for (auto [key, value] : reference) EXPECT_EQ(*index.Find(key), value);
  EXPECT_EQ(index.Find((uint64_t(9000) << 32) | 9001), nullptr);
}

}  // namespace
