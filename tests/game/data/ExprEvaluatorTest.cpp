/*
 * Checks the expression evaluator against hand-built ExprNode trees: small builders make literals,
 * profile property reads and operator nodes, and each test evaluates a tree against a
 * PlayerProfile and compares the ExprValue that comes back. The cases pin down the operand order
 * (later children are evaluated first, and many operators fold from the last child), how the first
 * child's type picks the numeric or the string table, and how property reads and Set write into
 * the profile's Floats and Strings maps. They also show how conditions and named expressions are
 * decided, and the depth at which a tree gives zero.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>

#include "game/data/ExprEvaluator.h"
#include "game/data/GameData.h"

namespace {

ExprNode Num(float value) {
  ExprNode node;
  node.valueType = ExprType::Number;
  node.kind = ExprKind::Literal;
  node.number = value;
  return node;
}

ExprNode Str(const std::string& text) {
  ExprNode node;
  node.valueType = ExprType::Text;
  node.kind = ExprKind::Literal;
  node.literal = text;
  return node;
}

// The node keeps the Number type from Num, so the evaluator reads it from profile.Floats;
// StringProp keeps Text from Str and reads profile.Strings.
ExprNode FloatProp(std::int32_t id) {
  ExprNode node = Num(0.0f);
  node.kind = ExprKind::Property;
  node.propertyId = id;
  return node;
}

ExprNode StringProp(std::int32_t id) {
  ExprNode node = Str("");
  node.kind = ExprKind::Property;
  node.propertyId = id;
  return node;
}

// type defaults to Number. The row "the first child's type decides" shows that a Number-typed node
// whose first child is text still gives a text result.
ExprNode Op(std::int32_t kind, std::initializer_list<ExprNode> children,
            std::int32_t type = ExprType::Number) {
  ExprNode node;
  node.valueType = type;
  node.kind = kind;
  node.children = children;
  return node;
}

// Each expected value leaves the member its type does not use at its default, so equality with the
// evaluator's result compares only meaningful values.
ExprValue N(float value) {
  return ExprValue{ExprType::Number, {}, value};
}
ExprValue S(const std::string& text) {
  return ExprValue{ExprType::Text, text, 0.0f};
}

// what is streamed into the failure message, so a failing row names itself.
struct Case {
  const char* what;
  ExprNode tree;
  ExprValue expected;
};

TEST(ExprEvaluator, EvaluatesTheOperatorTables) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Traces of the folds from the last child: subtraction {1, 2, 10} gives 10 − 2 − 1 = 7, and
  // division {2, 4, 16} gives 16 / 4 / 2 = 2. Remainder {3, 7.9, −23.5} gives −2, which matches
  // truncating to integers: −23 % 7 = −2, then −2 % 3 = −2. A 0.5 divisor truncates to zero and
  // gives 0. Min and max look only at the first and last child, and pick counts back from the
  // child just before its index.
  const Case cases[] = {
      {"number literal", Num(2.5f), N(2.5f)},
      {"string literal", Str("x"), S("x")},
      {"first operand", Op(0, {Num(4), Num(9)}), N(4)},
      {"sum", Op(3, {Num(1), Num(2), Num(3.5f)}), N(6.5f)},
      {"negation", Op(4, {Num(10)}), N(-10)},
      {"subtraction chain from the last", Op(4, {Num(10), Num(3)}), N(-7)},
      {"longer subtraction", Op(4, {Num(1), Num(2), Num(10)}), N(7)},
      {"product", Op(5, {Num(2), Num(3), Num(4)}), N(24)},
      {"division chain from the last", Op(6, {Num(2), Num(4), Num(16)}), N(2)},
      {"absolute value", Op(7, {Num(-3), Num(5)}), N(3)},
      {"remainder chain", Op(8, {Num(3), Num(7.9f), Num(-23.5f)}), N(-2)},
      {"remainder by zero", Op(8, {Num(0.5f), Num(7)}), N(0)},
      {"minimum of first and last", Op(12, {Num(5), Num(-100), Num(3)}), N(3)},
      {"maximum of first and last", Op(13, {Num(5), Num(100), Num(3)}), N(5)},
      {"all equal the last", Op(14, {Num(2), Num(2), Num(2)}), N(1)},
      {"not all equal", Op(14, {Num(2), Num(3), Num(2)}), N(0)},
      {"not", Op(15, {Num(0), Num(1)}), N(1)},
      {"or", Op(16, {Num(0), Num(0), Num(-1)}), N(1)},
      {"or of zeros", Op(16, {Num(0)}), N(0)},
      {"and", Op(18, {Num(1), Num(0)}), N(0)},
      {"none equals the last", Op(21, {Num(1), Num(2), Num(3)}), N(1)},
      {"one equals the last", Op(21, {Num(3), Num(2), Num(3)}), N(0)},
      {"strictly decreasing", Op(22, {Num(3), Num(2), Num(1)}), N(1)},
      {"not strictly decreasing", Op(22, {Num(3), Num(3), Num(1)}), N(0)},
      {"strictly increasing", Op(23, {Num(1), Num(2), Num(3)}), N(1)},
      {"non-increasing", Op(24, {Num(3), Num(3), Num(1)}), N(1)},
      {"non-decreasing", Op(25, {Num(1), Num(1), Num(0)}), N(0)},
      {"single operand truths", Op(23, {Num(0)}), N(1)},
      {"and over one zero", Op(18, {Num(0)}), N(0)},
      {"unknown numeric operator", Op(9, {Num(4)}), N(0)},
      {"NaN equals nothing", Op(14, {Num(nan)}), N(0)},
      {"concatenation from the last", Op(3, {Str("a"), Str("b"), Str("c")}, 0), S("cba")},
      {"first string", Op(0, {Str("a"), Str("b")}, 0), S("a")},
      {"string truth is a number", Op(14, {Str("a"), Str("a")}, 0), N(1)},
      {"no string equals the last", Op(21, {Str("a"), Str("b"), Str("a")}, 0), N(0)},
      {"unknown string operator", Op(5, {Str("a")}, 0), S("")},
      {"the first child's type decides", Op(3, {Str("a"), Num(1)}), S("a")},
      {"pick 0 takes the child before the last",
       Op(ExprKind::Pick, {Str("x"), Str("y"), Str("z"), Num(0)}), S("z")},
      {"pick 2", Op(ExprKind::Pick, {Str("x"), Str("y"), Str("z"), Num(2)}), S("x")},
      {"pick past the first child", Op(ExprKind::Pick, {Str("x"), Num(1)}), N(0)},
      {"pick below 0", Op(ExprKind::Pick, {Str("x"), Str("y"), Num(-1)}), N(0)},
      {"choose the second", Op(ExprKind::Choose, {Str("no"), Str("yes"), Num(2)}), S("yes")},
      {"choose the first", Op(ExprKind::Choose, {Str("no"), Str("yes"), Num(0)}), S("no")},
      {"choose with one child", Op(ExprKind::Choose, {Num(1)}), N(0)},
      {"operator without children", Op(3, {}, 0), S("")},
  };
  for (const Case& c : cases) {
    // A fresh profile for each row, since property and Set nodes create entries that would
    // otherwise carry over to later rows.
    PlayerProfile profile;
    EXPECT_EQ(EvaluateExpression(c.tree, profile), c.expected) << c.what;
  }
}

TEST(ExprEvaluator, ReadsAndCreatesProfileProperties) {
  PlayerProfile profile;
  profile.Floats[4] = 12.0f;
  profile.Strings[11] = "stage1_1";
  // Property 5 is missing, so it reads as 0 and the sum is 12 + 0 = 12. The read also leaves an
  // entry for it, as the contains checks show; string property 12 behaves the same way.
  EXPECT_EQ(EvaluateExpression(Op(3, {FloatProp(4), FloatProp(5)}), profile), N(12));
  EXPECT_EQ(EvaluateExpression(StringProp(11), profile), S("stage1_1"));
  EXPECT_EQ(EvaluateExpression(StringProp(12), profile), S(""));
  EXPECT_TRUE(profile.Floats.contains(5));
  EXPECT_TRUE(profile.Strings.contains(12));
}

TEST(ExprEvaluator, SetAssignsEveryTargetAndYieldsTheValue) {
  PlayerProfile profile;
  // Set yields its first child and stores it under the propertyId of every later child.
  EXPECT_EQ(EvaluateExpression(Op(ExprKind::Set, {Num(4), FloatProp(13), FloatProp(14)}), profile),
            N(4));
  EXPECT_EQ(profile.Floats[13], 4.0f);
  EXPECT_EQ(profile.Floats[14], 4.0f);
  // The value's type decides which map; the target nodes' own kind and type do not matter.
  EXPECT_EQ(EvaluateExpression(Op(ExprKind::Set, {Str("hi"), FloatProp(30), Num(0)}), profile),
            S("hi"));
  EXPECT_EQ(profile.Strings[30], "hi");
  // The Num(0) target is a literal, yet it still acts as a target. Its propertyId, which Num never
  // sets, names entry 0 here.
  EXPECT_EQ(profile.Strings[0], "hi");
}

TEST(ExprEvaluator, LaterChildrenAreEvaluatedFirst) {
  PlayerProfile profile;
  // Child 1 sets property 7 to 5 before child 0 reads it.
  const ExprNode tree = Op(3, {FloatProp(7), Op(ExprKind::Set, {Num(5), FloatProp(7)})});
  // Child 1 goes first: it stores 5 and yields 5. Child 0 then reads that 5, giving 10. Evaluating
  // child 0 first would have read the missing property as 0 and given 5.
  EXPECT_EQ(EvaluateExpression(tree, profile), N(10));
}

TEST(ExprEvaluator, ConditionsAreTrueOnlyForNonZeroNumbers) {
  PlayerProfile profile;
  // Any non-zero number is true, negative ones too. A text result is false whatever it holds, but
  // a comparison of texts yields a number and so can be true.
  EXPECT_TRUE(EvaluateCondition(Num(-0.5f), profile));
  EXPECT_FALSE(EvaluateCondition(Num(0.0f), profile));
  EXPECT_FALSE(EvaluateCondition(Str("1"), profile));
  EXPECT_TRUE(EvaluateCondition(Op(14, {Str("1"), Str("1")}, 0), profile));
}

TEST(ExprEvaluator, NamedExpressionsAreLookedUpByName) {
  // NamedExpressions lives in the shared GameDatabase, so it is cleared before and after to keep
  // this entry away from other tests.
  GameDatabase = GameData{};
  NamedExpressions["test"] = NamedExpression{Op(ExprKind::Set, {Num(3), FloatProp(14)}), "test"};
  PlayerProfile profile;
  EXPECT_EQ(EvaluateNamedExpression("test", profile), N(3));
  EXPECT_EQ(profile.Floats[14], 3.0f);
  // Lookup is case-sensitive: "Test" finds nothing, and the result tests false.
  EXPECT_FALSE(EvaluateNamedExpression("Test", profile));
  GameDatabase = GameData{};
}

TEST(ExprEvaluator, TreesDeeperThanTheLoadBoundGiveZero) {
  // chain(depth) wraps the literal in depth − 1 sum nodes. chain(1) is the bare literal, and
  // chain(MaxExprDepth) has exactly MaxExprDepth levels.
  auto chain = [](int depth) {
    ExprNode node = Num(1.0f);
    for (int i = 1; i < depth; ++i) node = Op(3, {node});
    return node;
  };
  PlayerProfile profile;
  EXPECT_EQ(EvaluateExpression(chain(MaxExprDepth), profile), N(1));
  EXPECT_EQ(EvaluateExpression(chain(MaxExprDepth + 1), profile), N(0));
}

}  // namespace
