/*
 * Builds the position, opacity, angle and scale strategies for a curve from line, circle,
 * parabola, free-fall, spline and coin-bounce shapes. Each public setter makes a new holder and
 * configures it from its arguments and the curve's current duration. It then hands the holder to
 * one of the curve's channel setters. The helpers below hold the parts that several setters share.
 */
#include "game/actions/MotionSetters.h"

#include "framework/core/DoCircleCalcStrategy.h"
#include "framework/core/DoLineCalcStrategy.h"
#include "framework/core/DoParabolaCalcStrategy.h"
#include "game/actions/CScaleCoin.h"
#include "game/actions/DoLineSplineMoveStrategy.h"
#include "game/actions/TFreeFall.h"

namespace {

using Point = GF::TPoint<float>;

void SetCircle(GF::ICurve& curve, const Point& centre, float rx, float ry, float startAngle,
               float endAngle, bool smooth) {
  // SetCircleMotion and SetCircleMotion2 differ only in the smooth flag passed down to here.
  const GF::THolder<GF::DoCircleCalcStrategy> circle = GF::MakeHolder<GF::DoCircleCalcStrategy>();
  circle->SetCenter(centre);
  circle->SetRadius(rx, ry);
  circle->SetAngles(startAngle, endAngle);
  circle->SetDuration(curve.GetDuration());
  circle->SetSmooth(smooth);
  curve.SetPositionStrategy(circle);
}

// Shared by the point and float setters: T is TPoint<float> for position and scale, and float for
// opacity and angle.
template <class T>
GF::THolder<GF::DoLineCalcStrategy<T>> MakeLine(const GF::ICurve& curve, const T& from, const T& to,
                                                bool smooth) {
  const auto line = GF::MakeHolder<GF::DoLineCalcStrategy<T>>();
  // Setup takes the smoothing flag last, after the duration.
  line->Setup(from, to, curve.GetDuration(), smooth);
  return line;
}

}  // namespace

void SetCircleMotion(GF::ICurve& curve, const Point& centre, float rx, float ry, float startAngle,
                     float endAngle) {
  SetCircle(curve, centre, rx, ry, startAngle, endAngle, false);
}

void SetCircleMotion2(GF::ICurve& curve, const Point& centre, float rx, float ry, float startAngle,
                      float endAngle) {
  SetCircle(curve, centre, rx, ry, startAngle, endAngle, true);
}

void SetParabolaMotion(GF::ICurve& curve, const Point& start, const Point& control,
                       const Point& end) {
  const auto parabola = GF::MakeHolder<GF::DoParabolaCalcStrategy>();
  parabola->SetPoints(start, end, control);  // the fit takes the control point third
  parabola->SetDuration(curve.GetDuration());
  curve.SetPositionStrategy(parabola);
}

void SetLineMotion(GF::ICurve& curve, const Point& from, const Point& to) {
  // The plain and smoothed line setters differ only in MakeLine's last argument.
  curve.SetPositionStrategy(MakeLine(curve, from, to, false));
}

void SetLineMotion2(GF::ICurve& curve, const Point& from, const Point& to) {
  curve.SetPositionStrategy(MakeLine(curve, from, to, true));
}

void SetFreeFallMotion(GF::ICurve& curve, const Point& start, const Point& end,
                       const Point& acceleration) {
  const auto fall = GF::MakeHolder<TFreeFall<Point>>();
  // TFreeFall picks the start velocity from these values. For example, start (0, 0), end (100, 0),
  // acceleration (0, 0.001) and duration 1000 give a velocity of (0.1, -0.5), which is back at y 0
  // when t is 1000.
  fall->Setup(start, end, acceleration, curve.GetDuration());
  curve.SetPositionStrategy(fall);
}

void SetSplineMotion(GF::ICurve& curve, const Point& from, const Point& to,
                     std::span<const Point> path) {
  const auto spline = GF::MakeHolder<DoLineSplineMoveStrategy>();
  // With fewer than two path points, Setup falls back to the unit segment, so an empty span still
  // flies from -> to.
  spline->Setup(from, to, path, curve.GetDuration());
  curve.SetPositionStrategy(spline);
}

void SetFloatLineMotion(GF::ICurve& curve, float from, float to) {
  curve.SetOpacityStrategy(MakeLine(curve, from, to, false));
}

void SetFloatLineMotion2(GF::ICurve& curve, float from, float to) {
  // This goes to the angle channel, although the name matches the opacity setter above.
  curve.SetAngleStrategy(MakeLine(curve, from, to, false));
}

void SetLineMotion3(GF::ICurve& curve, float from, float to) {
  // One value fills both axes, so the scale stays uniform: from 0.5 to 2 runs from (0.5, 0.5) to
  // (2, 2).
  curve.SetScaleStrategy(MakeLine(curve, Point(from, from), Point(to, to), false));
}

void SetLineMotion4(GF::ICurve& curve, float from, float to) {
  curve.SetScaleStrategy(MakeLine(curve, Point(from, from), Point(to, to), true));
}

void SetScaleCoinMotion(GF::ICurve& curve, float halfTime, const Point& peak) {
  // halfTime is CScaleCoin's own clock and the curve's duration is not read. A curve that runs
  // longer than 2 × halfTime ends with the scale below 1.
  curve.SetScaleStrategy(GF::MakeHolder<CScaleCoin>(halfTime, peak));
}
