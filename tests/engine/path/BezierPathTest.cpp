/*
 * Checks how a path keeps anchors and handles in one list of points, where anchor a sits at index
 * 3a with its handles on either side. Paths built from anchors get automatic handles that are
 * placed again after each edit, while paths built from control points keep the handles they were
 * given. The tests edit, close and reopen paths and read the points back, and the last one feeds
 * in point counts that do not make whole segments.
 */
#include <engine/path/fwd.h>
#include <engine/path/BezierPath.h>
#include <engine/platform/Log.h>
#include <gtest/gtest.h>

#include "PathFixtures.h"

using namespace engine;
using pathtest::Near;

namespace {

// Incoming and outgoing handles of an interior anchor point opposite ways: no kink.
void ExpectSmoothAt(const BezierPath& path, int anchor) {
  // The modulo lets anchor 0 of a closed path find its incoming handle at the end of the list:
  // with 12 points, (0 - 1 + 12) % 12 = 11. The end anchors of an open path have one handle each,
  // so they must not be passed in.
  int n = path.NumPoints();
  Vector3 a = path.GetAnchor(anchor);
  Vector3 in = path.GetPoint((anchor * 3 - 1 + n) % n) - a;
  Vector3 out = path.GetPoint((anchor * 3 + 1) % n) - a;
  // A handle of almost no length has no usable direction, so the comparison below would mean
  // nothing.
  ASSERT_GT(in.magnitude(), 1e-4f);
  ASSERT_GT(out.magnitude(), 1e-4f);
  EXPECT_NEAR(Vector3::Dot(in.normalized(), out.normalized()), -1.0f, 1e-5f) << "anchor " << anchor;
}

}  // namespace

TEST(BezierPath, LaysOutThreePointsPerSegmentAndClosingWrapsToTheFirstAnchor) {
  // An open path of n anchors has 3(n - 1) + 1 points, so 4 anchors give 10. Closing adds one
  // segment and two handles but no repeated anchor, so 4 anchors give 12.
  struct Case {
    int anchors;
    bool closed;
    int points, segments;
  } cases[] = {{2, false, 4, 1}, {3, false, 7, 2}, {4, false, 10, 3}, {3, true, 9, 3}, {4, true, 12, 4}};
  for (const Case& c : cases) {
    std::vector<Vector3> anchors;
    for (int i = 0; i < c.anchors; ++i) anchors.push_back({static_cast<float>(i % 2), 0, static_cast<float>(i)});
    BezierPath path(anchors, c.closed);
    EXPECT_EQ(path.NumPoints(), c.points);
    EXPECT_EQ(path.NumSegments(), c.segments);
    EXPECT_EQ(path.NumAnchors(), c.anchors);
    Vector3 last[4];
    path.GetSegment(c.segments - 1, last);
    EXPECT_TRUE(Near(last[3], c.closed ? anchors.front() : anchors.back(), 0));
  }
}

TEST(BezierPath, AutomaticHandlesStaySmoothThroughEveryEdit) {
  BezierPath path({{0, 0, 0}, {3, 0, 5}, {0, 1, 10}, {-4, 0, 14}});
  // Anchors 0 and 3 end the open path and have a handle on one side only, so they are left out.
  for (int a = 1; a < 3; ++a) ExpectSmoothAt(path, a);

  path.SetAnchorPosition(1, {6, 2, 4});
  path.AddAnchor({0, 0, 20});
  EXPECT_TRUE(Near(path.GetAnchor(1), {6, 2, 4}, 0));
  EXPECT_TRUE(Near(path.GetAnchor(4), {0, 0, 20}, 0));
  for (int a = 1; a < 4; ++a) ExpectSmoothAt(path, a);

  path.SetClosed(true);
  // Once closed, the former end anchors have two handles as well, so the check starts from 0.
  for (int a = 0; a < path.NumAnchors(); ++a) ExpectSmoothAt(path, a);
  path.AddAnchor({-8, 0, 8});
  EXPECT_EQ(path.NumAnchors(), 6);
  EXPECT_TRUE(Near(path.GetAnchor(5), {-8, 0, 8}, 0));
  for (int a = 0; a < path.NumAnchors(); ++a) ExpectSmoothAt(path, a);
}

TEST(BezierPath, FreeHandlesFollowTheirAnchorAndClosingAddsMirroredHandles) {
  BezierPath path = pathtest::QuarterCircle(10);
  const std::vector<Vector3> original = path.Points();

  path.SetAnchorPosition(1, {1, 0, 10});  // anchor (0, 0, 10) moved 1 m along +X
  // Anchor 1 is point 3 and takes its own handle, point 2, along with it. Point 1 belongs to
  // anchor 0 and must stay put.
  EXPECT_TRUE(Near(path.GetPoint(2), original[2] + Vector3{1, 0, 0}, 1e-6f));
  EXPECT_TRUE(Near(path.GetPoint(1), original[1], 0));
  path.SetPoint(1, {10, 0, 3});
  EXPECT_TRUE(Near(path.GetPoint(1), {10, 0, 3}, 0));

  uint64_t before = path.Version();
  path.SetClosed(true);
  EXPECT_GT(path.Version(), before);
  // Closing turns one segment of 4 points into two segments of 6. The two new handles mirror the
  // existing ones, so both anchors come out smooth.
  EXPECT_EQ(path.NumSegments(), 2);
  ExpectSmoothAt(path, 0);
  ExpectSmoothAt(path, 1);
  path.SetClosed(false);
  EXPECT_EQ(path.NumPoints(), 4);
  // Reopening drops the two added handles and leaves the hand-placed one untouched.
  EXPECT_TRUE(Near(path.GetPoint(1), {10, 0, 3}, 0));
}

TEST(BezierPath, ControlPointsThatDoNotFormWholeSegmentsAreTrimmedWithAnError) {
  // Open input is cut to 3k + 1 points and closed input to 3k: 5 open points keep 4, and 8 closed
  // points keep 6. Four points marked closed are kept as one open segment.
  struct Case {
    size_t given;
    bool closed;
    int keptPoints, segments;
    bool closedAfter;
  } cases[] = {
      {7, false, 7, 2, false}, {6, true, 6, 2, true},  {5, false, 4, 1, false},
      {8, true, 6, 2, true},   {4, true, 4, 1, false}, {0, false, 4, 1, false},  // nothing given: default path
  };
  Log::SetConsoleEcho(false);
  for (const Case& c : cases) {
    std::vector<Vector3> points;
    for (size_t i = 0; i < c.given; ++i) points.push_back({0, 0, static_cast<float>(i)});
    Log::ResetErrorCount();
    BezierPath path = BezierPath::FromControlPoints(points, c.closed);
    EXPECT_EQ(path.NumPoints(), c.keptPoints) << c.given;
    EXPECT_EQ(path.NumSegments(), c.segments) << c.given;
    EXPECT_EQ(path.IsClosed(), c.closedAfter) << c.given;
    // An error is expected when points were dropped or the closed flag was changed. Empty input is
    // the exception: it gives the default path without an error.
    bool wholeSegments = c.given == static_cast<size_t>(c.keptPoints) && c.closed == c.closedAfter;
    EXPECT_EQ(Log::ErrorCount(), wholeSegments || c.given == 0 ? 0 : 1) << c.given;
  }
  Log::SetConsoleEcho(true);
}
