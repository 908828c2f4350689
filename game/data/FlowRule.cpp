/*
 * Builds flow rules and rule items from the few fields most data sets, leaving every other field
 * at its default.
 */
#include "game/data/FlowRule.h"

FlowRule MakeFlowRule(const std::string& screen, const std::string& event,
                      const std::string& target, const std::string& layout) {
  FlowRule rule;
  rule.enabled = true;
  rule.screen = screen;
  rule.previousScreen = "None";
  rule.event = event;
  rule.target = target;
  rule.layout = layout;
  return rule;
}

RuleItem FloatAssignment(std::int32_t id, float value) {
  RuleItem item;
  item.propertyId = id;
  item.valueType = RuleValueType::Float;
  item.number = value;
  return item;
}

RuleItem FloatCondition(std::int32_t id, std::int32_t op, float value) {
  // Only op differs from the matching assignment, so the id, float type and value are set the same
  // way for both.
  RuleItem item = FloatAssignment(id, value);
  item.op = op;
  return item;
}

RuleItem StringAssignment(std::int32_t id, const std::string& text) {
  // valueType is left at its default, String, which is what makes this a string action.
  RuleItem item;
  item.propertyId = id;
  item.text = text;
  return item;
}
