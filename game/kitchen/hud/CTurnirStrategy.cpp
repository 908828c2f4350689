/*
 * Turns each rival's target into random score steps. Setup counts the steps and draws a first
 * timer. Update counts the timers down by the frame time. Step moves the rival part of the way
 * across its gap and passes the new score to the field's standings.
 */
#include "game/kitchen/hud/CTurnirStrategy.h"

#include <algorithm>
#include <cstdlib>

#include "game/data/LevelsData.h"
#include "game/kitchen/hud/IStandingsField.h"

namespace {

constexpr float kExtraTime = 30000.0f;  // ms the rivals play on after the level time

}  // namespace

float CTurnirStrategy::AverageOrderValue() const {
  float sum = 0.0f;
  int found = 0;
  for (const LevelOrderRecord& order : m_field->GetOrderRecords()) {
    const auto recipe = RecipeTable.find(order.RecipeKey);
    if (recipe == RecipeTable.end()) continue;
    sum += 0.5f * static_cast<float>(recipe->second.Items.size());
    ++found;
  }
  // Orders of 2 and 4 items give (1 + 2) / 2 + 8 = 9.5.
  return found > 0 ? sum / static_cast<float>(found) + 8.0f : 0.0f;
}

void CTurnirStrategy::Setup(GF::THolder<IStandingsField> field) {
  m_field = std::move(field);
  m_rivals.clear();
  m_maxSteps = 0.0f;
  m_orderValue = 0.0f;
  m_stopped = false;
  const LevelDescription* level = m_field ? m_field->GetLevelDescription() : nullptr;
  if (!level || level->Rivals.empty()) return;
  m_orderValue = AverageOrderValue();
  CStandingsPanel& standings = m_field->GetStandings();
  standings.Insert(CStandingsPanel::kPlayerId, 0.0f);
  m_totalTime = level->LevelTime + kExtraTime;
  const int orderValue = static_cast<int>(m_orderValue);
  for (const LevelRival& entry : level->Rivals) {
    standings.Insert(entry.CompetitorId, 0.0f);
    // Without a known recipe there is no order value to count in: one step.
    const int steps =
        orderValue > 0 ? static_cast<int>((entry.TargetScore / orderValue + 1) * 2.5f) : 1;
    Rival rival{entry.CompetitorId, steps, entry.TargetScore, 0.0f, 0.0f};
    if (steps > 0)
      rival.timer = static_cast<float>(std::rand() % 90 + 50) * m_totalTime /
                    static_cast<float>(steps + 1) / 100.0f;
    m_rivals.push_back(rival);
    m_maxSteps = std::max(m_maxSteps, static_cast<float>(steps));
  }
}

void CTurnirStrategy::Update(const float& dt) {
  if (m_stopped || !m_field) return;
  const float remaining = m_totalTime - m_field->GetLevelTime();
  for (Rival& rival : m_rivals) {
    if (rival.stepsLeft <= 0) continue;
    rival.timer -= dt;
    if (rival.timer <= 0.0f) Step(rival, remaining);
  }
}

void CTurnirStrategy::Step(Rival& rival, float remaining) {
  // The draws go in this order: the share of the gap, the small extra, the next timer.
  const int share = std::rand() % 40 + 60;
  const int extra = std::rand() % 10;
  float gain =
      static_cast<float>(share) * (static_cast<float>(rival.target) - rival.score) / 100.0f +
      static_cast<float>(extra * rival.stepsLeft) / m_maxSteps;
  rival.stepsLeft -= 1;
  // The gain is spread over the steps that were left, so the final step takes the whole drawn
  // share; the min below keeps the score from passing the target.
  if (rival.stepsLeft > 0) gain /= static_cast<float>(rival.stepsLeft + 1);
  rival.score = std::min(rival.score + gain, static_cast<float>(rival.target));
  // Past the total time, remaining turns negative and so does the timer, so the rival steps on
  // each following frame until its steps run out.
  rival.timer = static_cast<float>(std::rand() % 20 + 80) * remaining /
                (static_cast<float>(rival.stepsLeft) + 0.2f) / 100.0f;
  m_field->GetStandings().SetScore(rival.id, rival.score);
}
