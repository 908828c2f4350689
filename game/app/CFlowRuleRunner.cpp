/*
 * Runs the flow rules table against events. RunFlowRule filters each rule by screen, previous
 * screen, event and the conditions on the current profile. RunRuleActions then applies the rule's
 * actions and, when the rule has a target, arms a copy as the pending rule. A screen command sent
 * by an action may re-enter RunFlowRule, and m_nesting bounds that depth. The owner later takes or
 * drops the pending rule and records the last screen name, which later matches compare against.
 */
#include "game/app/CFlowRuleRunner.h"

#include <utility>

#include "game/app/PlayerProfiles.h"
#include "game/data/ExprEvaluator.h"
#include "game/data/GameData.h"
#include "platform/Engine.h"

namespace {

// Wildcards: a rule field equal to these matches anything. The event wildcard is lower-case,
// unlike the screen ones.
constexpr const char* AnyScreen = "None";
constexpr const char* AnyEvent = "none";
constexpr const char* NoTarget = "None";

bool IsComparison(std::int32_t op) {
  // Relies on the six comparison ops having consecutive ids from Equal to GreaterOrEqual.
  return op >= RuleOp::Equal && op <= RuleOp::GreaterOrEqual;
}

bool HasExpression(const RuleItem& item) {
  // An item with expression children is evaluated as that expression, and its op and value fields
  // are ignored.
  return !item.expression.children.empty();
}

template <typename T>
bool CompareByOp(const T& value, const T& constant, std::int32_t op) {
  switch (op) {
    case RuleOp::Equal:
      return value == constant;
    case RuleOp::NotEqual:
      return value != constant;
    case RuleOp::Less:
      return value < constant;
    case RuleOp::Greater:
      return value > constant;
    case RuleOp::LessOrEqual:
      return value <= constant;
    case RuleOp::GreaterOrEqual:
      return value >= constant;
    default:
      return false;
  }
}

void LogTooDeep(const std::string& eventName) {
  EngineLog("[E] FLOW RULES NESTED TOO DEEP AT \"%s\"", eventName.c_str());
}

}  // namespace

bool CompareFloatByOp(float value, float constant, std::int32_t op) {
  return CompareByOp(value, constant, op);
}

// std::string compares through char_traits<char>, which orders bytes as unsigned values.
bool CompareStringByOp(const std::string& value, const std::string& constant, std::int32_t op) {
  return CompareByOp(value, constant, op);
}

void CFlowRuleRunner::RunFlowRule(const std::string& event,
                                  const GF::THolder<GF::IScreen>& screen) {
  // Copies: a command sent from an action changes the screen's result under the scan.
  const std::string screenName = screen ? screen->GetName() : std::string();
  // With an empty event and no screen the event stays empty. Then only rules whose event is "none"
  // or "" match.
  const std::string eventName = event.empty() && screen ? screen->GetResult() : event;
  // Checked before the increment, so the sixteenth nested call still runs and the seventeenth
  // returns.
  if (m_nesting >= MaxNesting) {
    LogTooDeep(eventName);
    return;
  }
  ++m_nesting;
  // The destructor undoes the increment on every way out of the function.
  struct Unnest {
    int& nesting;
    ~Unnest() { --nesting; }
  } unnest{m_nesting};

  // By index, and each match copied: actions may re-enter the rules.
  for (std::size_t i = 0; i < FlowRules.size(); ++i) {
    if (!Matches(FlowRules[i], screenName, eventName)) continue;
    // The copy and the index loop keep the scan valid if an action changes FlowRules while it
    // runs. The size is read again on each turn.
    const FlowRule matched = FlowRules[i];
    RunRuleActions(screen, matched);
  }
}

bool CFlowRuleRunner::Matches(const FlowRule& rule, const std::string& screenName,
                              const std::string& eventName) const {
  // The conditions come last, so they are evaluated only for rules whose names and event already
  // match.
  return rule.enabled && (rule.screen == AnyScreen || rule.screen == screenName) &&
         (rule.previousScreen == AnyScreen || rule.previousScreen == m_lastScreenName) &&
         (rule.event == AnyEvent || rule.event == eventName) && ConditionsHold(rule);
}

// Conditions form groups joined by OR (RuleOp::OrSeparator); within a group every condition must
// hold.
bool CFlowRuleRunner::ConditionsHold(const FlowRule& rule) {
  // Example: conditions A, separator, B, C give any = A after the separator, and the result is A
  // || (B && C). With no conditions the result is true. A trailing separator leaves group true, so
  // the result is then true as well.
  bool any = false;
  bool group = true;
  for (const RuleItem& condition : rule.conditions) {
    PlayerProfile& profile = CurrentProfile();
    if (condition.op == RuleOp::OrSeparator) {
      any = any || group;
      group = true;
    } else if (HasExpression(condition)) {
      group = group && EvaluateCondition(condition.expression, profile);
    } else if (condition.valueType == RuleValueType::Float) {
      // The map's operator[] inserts 0 for a property not yet stored, and compares against that 0.
      const float value = profile.Floats[condition.propertyId];
      // An op outside the six comparisons makes the whole group false.
      group = group && IsComparison(condition.op) &&
              CompareFloatByOp(value, condition.number, condition.op);
    } else {
      const std::string& value = profile.Strings[condition.propertyId];
      group = group && IsComparison(condition.op) &&
              CompareStringByOp(value, condition.text, condition.op);
    }
  }
  return any || group;
}

void CFlowRuleRunner::RunRuleActions(const GF::THolder<GF::IScreen>& screen, const FlowRule& rule) {
  for (const RuleItem& action : rule.actions) ApplyAction(screen, action);
  // A later matching rule with a target overwrites the one armed by an earlier match in the same
  // scan.
  if (rule.target == NoTarget) return;
  // Read after the actions have run, since a command may have changed the screen.
  m_armedScreenName = screen ? screen->GetName() : std::string();
  m_pendingRule = rule;
}

void CFlowRuleRunner::ApplyAction(const GF::THolder<GF::IScreen>& screen, const RuleItem& action) {
  if (HasExpression(action)) {
    EvaluateExpression(action.expression, CurrentProfile());
    return;
  }
  if (action.valueType == RuleValueType::Float) {
    float& value = CurrentProfile().Floats[action.propertyId];
    // Any op other than Set or Add leaves the value, although operator[] has already created it at
    // 0.
    if (action.op == RuleOp::Set) {
      value = action.number;
    } else if (action.op == RuleOp::Add) {
      value += action.number;
    }
    return;
  }
  // The command is sent only when there is a screen, but the text is stored either way.
  if (action.propertyId == ProfileString::RuleScreenCommand && screen)
    SendScreenCommand(screen, action.text);
  // Looked up after the command: its rules may have changed the profile.
  CurrentProfile().Strings[action.propertyId] = action.text;
}

std::optional<FlowRule> CFlowRuleRunner::TakePendingRule() {
  m_armedScreenName.clear();
  // The exchange leaves no pending rule behind.
  return std::exchange(m_pendingRule, std::nullopt);
}

void CFlowRuleRunner::DropPendingRule() {
  m_pendingRule.reset();
  m_armedScreenName.clear();
}
