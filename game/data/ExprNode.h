#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/DataFileFormat.h"

// One node of a data-driven expression over the current player's profile properties.
struct ExprNode {
  std::int32_t valueType = 0;  // 1 = number, anything else = string
  std::string literal;         // string constant (kind 1 with a string type)
  std::int32_t kind = 0;       // 1 literal, 2 property, anything else an operator
  float number = 0.0f;         // numeric constant (kind 1 with type 1)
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
  constexpr std::size_t MinNodeBytes = 21;
  if (io.TooDeep(depth, MaxExprDepth)) return;
  io(node.valueType);
  io(node.literal);
  io(node.kind);
  io(node.number);
  io(node.propertyId);
  io.List(node.children, MinNodeBytes,
          [&io, depth](auto& child) { ExprNodeFields(io, child, depth + 1); });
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
