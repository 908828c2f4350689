/*
 * Evaluates expression trees against a player's profile. Leaves are literals or property reads; an
 * operator node evaluates its children last child first, then combines them as Pick, Set or
 * Choose, or through a numeric or string operator chosen by the first child's type. Set writes
 * profile properties, so evaluating a tree can change the profile. A node deeper than MaxExprDepth
 * gives its type's zero value instead of recursing. A condition holds for a number result other
 * than 0.
 */
#include "game/data/ExprEvaluator.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "game/data/GameData.h"

namespace {

// Operator numbers as trees carry them in a node's kind; a kind not listed here gives 0.
enum NumericOp : std::int32_t {
  First = 0,
  Sum = 3,
  Subtract = 4,
  Product = 5,
  Divide = 6,
  Absolute = 7,
  Remainder = 8,
  MinFirstLast = 12,
  MaxFirstLast = 13,
  AllEqualLast = 14,
  Not = 15,
  Or = 16,
  And = 18,
  NoneEqualsLast = 21,
  Decreasing = 22,
  Increasing = 23,
  NonIncreasing = 24,
  NonDecreasing = 25,
};

// Plain carries a number result; Truth carries a flag that the caller turns into 1.0 or 0.0.
OperatorResult Plain(float number) {
  return {false, false, number, {}};
}
OperatorResult Truth(bool truth) {
  return {true, truth, 0.0f, {}};
}

// The zero value of a node's type, for trees that have no sensible value.
ExprValue Degenerate(const ExprNode& node) {
  return ExprValue{node.valueType, {}, 0.0f};
}

float Number(std::span<const ExprValue> a, std::size_t i) {
  return a[i].number;
}

// Each neighbouring pair (a_i, a_i+1) satisfies holds.
template <typename Holds>
bool EveryPair(std::span<const ExprValue> a, Holds holds) {
  // Fewer than two values form no pair, so they pass.
  for (std::size_t i = 0; i + 1 < a.size(); ++i)
    if (!holds(Number(a, i), Number(a, i + 1))) return false;
  return true;
}

// a_(n-1) mod a_(n-2) mod ... mod a_0 on the integer parts; fmod of whole numbers is the
// truncated remainder with the dividend's sign, without any int overflow. 0.0 when a divisor
// is 0.
float RemainderChain(std::span<const ExprValue> a) {
  // Example: {3, -17} gives -17 fmod 3 = -2, which keeps the dividend's sign.
  double result = std::trunc(static_cast<double>(a.back().number));
  // Walks from a_(n-2) down to a_0; with a single value the loop does nothing and that value's
  // integer part is returned.
  for (std::size_t i = a.size() - 1; i-- > 0;) {
    const double divisor = std::trunc(static_cast<double>(a[i].number));
    if (divisor == 0.0) return 0.0f;
    result = std::fmod(result, divisor);
  }
  return static_cast<float>(result);
}

ExprValue Evaluate(const ExprNode& node, PlayerProfile& profile, int depth);

ExprValue EvaluateOperator(const ExprNode& node, PlayerProfile& profile, int depth) {
  const std::size_t n = node.children.size();
  // An operator without children has no values to combine.
  if (n == 0) return Degenerate(node);
  std::vector<ExprValue> values(n);
  // Last child first: the side effects of later children happen first.
  for (std::size_t i = n; i-- > 0;) values[i] = Evaluate(node.children[i], profile, depth + 1);

  switch (node.kind) {
    case ExprKind::Pick: {
      // k = 0 picks the child just before the last.
      const double k = std::trunc(static_cast<double>(values[n - 1].number));
      // With four children and a last value of 2.7, k is 2 and picks values[0]. A k outside
      // 0..n-2, a NaN, or a single child gives the zero value.
      if (!(k >= 0.0 && k <= static_cast<double>(n) - 2.0)) return Degenerate(node);
      return values[n - 2 - static_cast<std::size_t>(k)];
    }
    case ExprKind::Set:
      // The children from the second on name the properties to assign. The first child's value
      // goes to each of them, as a float or a string by its type.
      for (std::size_t j = 1; j < n; ++j) {
        const std::int32_t id = node.children[j].propertyId;
        if (values[0].type == ExprType::Number) {
          profile.Floats[id] = values[0].number;
        } else {
          profile.Strings[id] = values[0].text;
        }
      }
      // The assigned value is also the node's value, so a Set can sit inside a larger expression.
      return values[0];
    case ExprKind::Choose:
      // The last child is the test: 0 picks the first child, anything else the second. With one
      // child, a non-zero test gives the zero value.
      if (values[n - 1].number == 0.0f) return values[0];
      return n >= 2 ? values[1] : Degenerate(node);
    default:
      break;
  }
  // The first child's type chooses between the number and string operators. A string value read by
  // a numeric operator counts as 0, because evaluation builds every string value with number 0.0.
  const std::int32_t type = values[0].type;
  const OperatorResult result = type == ExprType::Number ? ApplyNumericOperator(node.kind, values)
                                                         : ApplyStringOperator(node.kind, values);
  // Comparisons and logic give a number, 1.0 or 0.0, even when they compared strings.
  if (result.isTruth) return ExprValue{ExprType::Number, {}, result.truth ? 1.0f : 0.0f};
  if (type == ExprType::Number) return ExprValue{type, {}, result.number};
  return ExprValue{type, result.text, 0.0f};
}

ExprValue Evaluate(const ExprNode& node, PlayerProfile& profile, int depth) {
  // Depth is 1 at the root, so a tree of MaxExprDepth levels is evaluated whole; only deeper nodes
  // give their zero value, and their parents go on.
  if (depth > MaxExprDepth) return Degenerate(node);
  switch (node.kind) {
    case ExprKind::Literal:
      if (node.valueType == ExprType::Number) return ExprValue{node.valueType, {}, node.number};
      return ExprValue{node.valueType, node.literal, 0.0f};
    case ExprKind::Property:
      if (node.valueType == ExprType::Number)
        return ExprValue{node.valueType, {}, profile.Floats[node.propertyId]};
      return ExprValue{node.valueType, profile.Strings[node.propertyId], 0.0f};
    default:
      return EvaluateOperator(node, profile, depth);
  }
}

}  // namespace

ExprValue EvaluateExpression(const ExprNode& node, PlayerProfile& profile) {
  return Evaluate(node, profile, 1);  // depths counted as the loader counts them
}

bool EvaluateCondition(const ExprNode& node, PlayerProfile& profile) {
  const ExprValue value = EvaluateExpression(node, profile);
  // A string result is false whatever its text.
  return value.type == ExprType::Number && value.number != 0.0f;
}

std::optional<ExprValue> EvaluateNamedExpression(const std::string& name, PlayerProfile& profile) {
  const auto found = NamedExpressions.find(name);
  // An unknown name gives no value rather than a zero value, so callers can tell the two apart.
  if (found == NamedExpressions.end()) return std::nullopt;
  return EvaluateExpression(found->second.Root, profile);
}

OperatorResult ApplyNumericOperator(std::int32_t kind, std::span<const ExprValue> a) {
  // The empty case returns here so the front and back reads below stay in range.
  if (a.empty()) return Plain(0.0f);
  const std::size_t n = a.size();
  const float first = a.front().number;
  const float last = a.back().number;
  switch (kind) {
    case First:
      return Plain(first);
    case Sum:
    case Product: {
      // Folds from the last value down to the first: {2, 3, 4} gives 4 + 3 + 2 = 9, or 24 for
      // Product.
      float result = last;
      for (std::size_t i = n - 1; i-- > 0;)
        result = kind == Sum ? result + a[i].number : result * a[i].number;
      return Plain(result);
    }
    case Subtract:
    case Divide: {
      // With one value, Subtract negates it and Divide returns it unchanged.
      if (n == 1) return Plain(kind == Subtract ? -first : first);
      // Folds from the last value: {2, 10} subtracts to 10 - 2 = 8 and divides to 10 / 2 = 5.
      float result = last;
      for (std::size_t i = n - 1; i-- > 0;)
        result = kind == Subtract ? result - a[i].number : result / a[i].number;
      return Plain(result);
    }
    case Absolute:
      return Plain(std::fabs(first));
    case Remainder:
      return Plain(RemainderChain(a));
    case MinFirstLast:
      // Only the first and last values are compared, and the values between are ignored; a tie
      // gives last, in Max as well.
      return Plain(last <= first ? last : first);
    case MaxFirstLast:
      return Plain(last < first ? first : last);
    case AllEqualLast:
      // The last value is compared with itself too, so a NaN last value gives false.
      for (const ExprValue& v : a)
        if (v.number != last) return Truth(false);
      return Truth(true);
    case Not:
      return Truth(first == 0.0f);
    case Or:
      for (const ExprValue& v : a)
        if (v.number != 0.0f) return Truth(true);
      return Truth(false);
    case And:
      for (const ExprValue& v : a)
        if (v.number == 0.0f) return Truth(false);
      return Truth(true);
    case NoneEqualsLast:
      // Only the values before the last are checked, so a single value gives true.
      for (std::size_t i = 0; i + 1 < n; ++i)
        if (a[i].number == last) return Truth(false);
      return Truth(true);
    case Decreasing:
      // {5, 3, 1} is Decreasing; a single value passes all four of these tests.
      return Truth(EveryPair(a, [](float x, float y) { return x > y; }));
    case Increasing:
      return Truth(EveryPair(a, [](float x, float y) { return x < y; }));
    case NonIncreasing:
      return Truth(EveryPair(a, [](float x, float y) { return x >= y; }));
    case NonDecreasing:
      return Truth(EveryPair(a, [](float x, float y) { return x <= y; }));
    default:
      return Plain(0.0f);
  }
}

OperatorResult ApplyStringOperator(std::int32_t kind, std::span<const ExprValue> s) {
  OperatorResult result;
  if (s.empty()) return result;
  // Only First, Sum and the two equality tests apply to strings; every other kind gives the
  // default result.
  const std::string& last = s.back().text;
  switch (kind) {
    case First:
      result.text = s.front().text;
      return result;
    case Sum:
      // Joined last child first: {"a", "b"} gives "ba".
      for (std::size_t i = s.size(); i-- > 0;) result.text += s[i].text;
      return result;
    case AllEqualLast:
      result.isTruth = true;
      result.truth = true;
      for (const ExprValue& v : s) result.truth = result.truth && v.text == last;
      return result;
    case NoneEqualsLast:
      result.isTruth = true;
      result.truth = true;
      for (std::size_t i = 0; i + 1 < s.size(); ++i)
        result.truth = result.truth && s[i].text != last;
      return result;
    default:
      return result;
  }
}
