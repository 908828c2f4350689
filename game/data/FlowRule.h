#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/DataFileFormat.h"
#include "game/data/ExprNode.h"

// Operator codes of a rule item's `op`. A condition compares the stored property (left) with
// the constant (right), or closes a group; a float action sets or adds; any other code makes
// a condition false and an action do nothing.
namespace RuleOp {
inline constexpr std::int32_t Equal = 0;
inline constexpr std::int32_t NotEqual = 1;
inline constexpr std::int32_t Less = 2;
inline constexpr std::int32_t Greater = 3;
inline constexpr std::int32_t LessOrEqual = 4;
inline constexpr std::int32_t GreaterOrEqual = 5;
inline constexpr std::int32_t OrSeparator = 7;  // closes the current group of conditions
inline constexpr std::int32_t Set = 0;          // float action: property := number
inline constexpr std::int32_t Add = 6;          // float action: property := property + number
}  // namespace RuleOp

// A rule item's `valueType`: the property it reads or writes is a float one, or a string one
// (any other value).
namespace RuleValueType {
inline constexpr std::int32_t Float = 1;
inline constexpr std::int32_t String = 0;
}  // namespace RuleValueType

// A condition or an action of a flow rule.
struct RuleItem {
  ExprNode expression;  // used instead of the fields below when its root has children
  std::int32_t propertyId = 0;
  std::int32_t op = 0;  // RuleOp
  std::int32_t valueType = RuleValueType::String;
  float number = 0.0f;
  std::string text;

  bool operator==(const RuleItem&) const = default;
};

// One entry of the screen-flow table (section 15 of "gamedata.bin").
struct FlowRule {
  bool enabled = false;
  std::string screen;          // "None" matches any screen and no screen
  std::string previousScreen;  // "None" matches anything
  std::string event;           // "none" (lower case) matches any event
  std::string target;          // "None" arms nothing
  bool closeFirst = false;
  std::string parameter;
  bool modal = false;
  std::string layout;
  bool smooth = false;
  std::vector<RuleItem> conditions;
  std::vector<RuleItem> actions;

  bool operator==(const FlowRule&) const = default;
};

// A rule as most are written: enabled, after any previous screen, without conditions or
// actions, the target opened with the layout in place of the open screens; target "None"
// arms nothing.
FlowRule MakeFlowRule(const std::string& screen, const std::string& event,
                      const std::string& target, const std::string& layout = "");
// The action "float property id := value".
RuleItem FloatAssignment(std::int32_t id, float value);
// The condition "float property id <op> value" (op a comparison of RuleOp).
RuleItem FloatCondition(std::int32_t id, std::int32_t op, float value);
// The action "string property id := text".
RuleItem StringAssignment(std::int32_t id, const std::string& text);

template <typename IO, FieldsOf<RuleItem> Item>
void Fields(IO& io, Item& item) {
  io(item.expression);
  io(item.propertyId);
  io(item.op);
  io(item.valueType);
  io(item.number);
  io(item.text);
}

template <typename IO, FieldsOf<FlowRule> Rule>
void Fields(IO& io, Rule& rule) {
  io(rule.enabled);
  io(rule.screen);
  io(rule.previousScreen);
  io(rule.event);
  io(rule.target);
  io(rule.closeFirst);
  io(rule.parameter);
  io(rule.modal);
  io(rule.layout);
  io(rule.smooth);
  io.List(rule.conditions);
  io.List(rule.actions);
}
