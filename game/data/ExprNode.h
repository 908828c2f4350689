#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/DataFileFormat.h"

// A node's `valueType`: a number, or a string (any other value).
namespace ExprType {
inline constexpr std::int32_t Number = 1;
inline constexpr std::int32_t Text = 0;
}  // namespace ExprType

// A node's `kind`: a constant, a profile property, or an operator on its children (these, and
// the numeric and string operators the evaluator knows by number).
namespace ExprKind {
inline constexpr std::int32_t Literal = 1;
inline constexpr std::int32_t Property = 2;
inline constexpr std::int32_t Choose =
    19;                                   // the last child's truth picks the second, else the first
inline constexpr std::int32_t Set = 20;   // the first child's value into every later property
inline constexpr std::int32_t Pick = 26;  // the last child's number picks a child before it
}  // namespace ExprKind

// One node of a data-driven expression over the current player's profile properties.
struct ExprNode {
  std::int32_t valueType = ExprType::Text;
  std::string literal;  // string constant (a Literal with a Text type)
  std::int32_t kind = 0;
  float number = 0.0f;  // numeric constant (a Literal with a Number type)
  std::int32_t propertyId = 0;
  std::vector<ExprNode> children;

  bool operator==(const ExprNode&) const = default;
};

// A named expression of section 16 of "gamedata.bin".
struct NamedExpression {
  ExprNode Root;
  std::string Name;

  bool operator==(const NamedExpression&) const = default;
};

// Trees deeper than this are refused: no data nests anywhere near it, and a corrupt file must
// not recurse the stack away.
constexpr int MaxExprDepth = 64;

// The node at depth (the root at 1) and its children.
template <typename IO, FieldsOf<ExprNode> Node>
void ExprNodeFields(IO& io, Node& node, int depth) {
  if (io.TooDeep(depth, MaxExprDepth)) return;
  io(node.valueType);
  io(node.literal);
  io(node.kind);
  io(node.number);
  io(node.propertyId);
  io.List(node.children, [&io, depth](auto& child) { ExprNodeFields(io, child, depth + 1); });
}

template <typename IO, FieldsOf<ExprNode> Node>
void Fields(IO& io, Node& node) {
  ExprNodeFields(io, node, 1);
}

template <typename IO, FieldsOf<NamedExpression> Named>
void Fields(IO& io, Named& named) {
  io(named.Root);
  io(named.Name);
}
