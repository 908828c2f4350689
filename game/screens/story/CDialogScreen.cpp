/*
 * Runs one story dialogue line by line through a chain of queued actions. The constructor picks
 * the dialogue from the profile's story progress. OnInit builds the stage background and the
 * dialogue's scene, then shows the first line. Each "next" calls AdvanceLine, which queues hiding
 * the old balloons, building new ones, posing and fading the characters, and showing the balloons.
 * Per-speaker animations live in m_characters, and m_newSpeakers gathers a line's speakers until
 * ShowBalloons moves them into m_shownSpeakers for the next HideBalloons.
 */
#include "game/screens/story/CDialogScreen.h"

#include <algorithm>
#include <cmath>

#include "framework/core/ISubstitutedContainer.h"
#include "framework/core/TMethodDelegate.h"
#include "framework/engine/resources/CResource.h"
#include "framework/engine/scene/ISprite.h"
#include "framework/engine/screens/ControlParts.h"
#include "game/actions/CExecuteAction.h"
#include "game/actions/CTextRecord.h"
#include "game/actions/CWaitAction.h"
#include "game/actions/MotionSetters.h"
#include "game/app/LevelProgress.h"
#include "game/app/PlayerProfiles.h"
#include "game/app/SoundShortcuts.h"
#include "game/data/GameData.h"
#include "game/data/SpecialPlace.h"
#include "game/screens/MenuRows.h"
#include "game/screens/results/ResultScreenParts.h"

namespace {

using AnimationPtr = GF::IAnimation::AnimationPtr;
using ContainerPtr = GF::TSmartIPtr<GF::ISubstitutedContainer, GF::kIdSubstitutedContainer>;

constexpr const char* kNext = "next";
constexpr const char* kExit = "exit";
constexpr const char* kNextDialog = "next_dialog";
constexpr const char* kGinger = "ginger";

constexpr MenuItemRow kItems[] = {
    {"next", "next"},
    {"skip", "exit"},
    {"yes", "yes"},
    {"no", "no"},
};

// Pause between hiding one line's balloons and building the next, and again after the new balloons
// show.
constexpr float kLinePause = 250.0f;  // ms
constexpr float kFadeOutDelay = 145.0f;
constexpr float kFadeOutTime = 50.0f;
constexpr float kFadeInTime = 150.0f;
constexpr std::size_t kFixedBalloonLength = 8;  // characters a fixed balloon holds
// Texts of 9 or 10 characters get kWideMargin around them; longer texts get kMargin (see
// ChooseBalloon).
constexpr std::size_t kWideMarginLength = 10;
constexpr int kWideMargin = 75;
constexpr int kMargin = 25;
constexpr float kGingerBalloonX = 70.0f;
constexpr float kBalloonX = -25.0f;
constexpr int kTextAboveBalloon = 10;
constexpr int kTintBlend = 2;
constexpr int kLastStageLevel = 7;
constexpr int kRemovingDialogs[] = {15, 21};

int DialogCount() {
  return static_cast<int>(DialogRecords.size());
}

std::wstring Text(const std::string& key) {
  return GF::HGENS::GetResources()->GetText(key);
}

void ShowPart(const AnimationPtr& animation, const char* part) {
  if (animation) animation->Play(part, 0, false);
}

// Plays the part and puts it at its end: the balloon and its text start hidden.
void StartHidden(GF::IAnimation& animation) {
  animation.Play("_hide", 0, false);
  animation.SkipToEnd();
}

void Drop(AnimationPtr& animation) {
  if (animation) animation->RemoveFromParent();
  animation.Reset();
}

int TopOf(GF::IAnimation& animation) {
  GF::TRect<int> rect;
  animation.GetBoundingRect(rect);
  return rect.top;
}

int HeightOf(GF::IAnimation& animation) {
  GF::TRect<int> rect;
  animation.GetBoundingRect(rect);
  return rect.bottom - rect.top;
}

void SetEnabled(const GF::IScreen& screen, const char* name, bool enabled) {
  if (const auto button = FindButton(screen, name)) button->SetEnabled(enabled);
}

bool IsEnabled(const GF::IScreen& screen, const char* name) {
  const auto button = FindButton(screen, name);
  return button && button->IsEnabled();
}

}  // namespace

GF::THolder<GF::IScreen> CDialogScreen::Create() {
  return GF::MakeHolder<CDialogScreen>();
}

CDialogScreen::CDialogScreen() {
  PlayerProfile& profile = CurrentProfile();
  // The profile is changed and saved only when the choice's advance flag is set.
  const DialogChoice choice = ChooseDialog(profile, DialogCount());
  m_dialogIndex = choice.index;
  if (!choice.advance) return;
  profile.Floats[ProfileFloat::StoryProgress] += 1.0f;
  SaveProfiles();
}

CDialogScreen::DialogChoice CDialogScreen::ChooseDialog(const PlayerProfile& profile, int count) {
  // A profile value that is missing counts as 0; a present one counts by its integer part.
  const auto value = [&profile](std::int32_t id) {
    const auto found = profile.Floats.find(id);
    return found == profile.Floats.end() ? 0 : IntegerPart(found->second);
  };
  DialogChoice choice{value(ProfileFloat::StoryProgress), false};
  // Example with count 20: progress 17 moves on to 18, while progress 18 stays where it is.
  choice.advance = choice.index < count - 2;
  // After the rival's win on level 7 of the stage, the last record is shown whatever the progress.
  if (value(ProfileFloat::LevelInStage) == kLastStageLevel &&
      value(ProfileFloat::CurrentPlace) == static_cast<int>(DuelPlace::RivalWon))
    choice.index = count - 1;
  return choice;
}

std::string CDialogScreen::ExitResult(int dialogIndex, int count) {
  // Example with count 30: index 28 gives "comics", 15 gives "remove", and 3 gives "exit".
  if (dialogIndex == count - 2) return "comics";
  if (std::ranges::find(kRemovingDialogs, dialogIndex) != std::end(kRemovingDialogs))
    return "remove";
  return kExit;
}

int CDialogScreen::PlaceDigit(const std::string& pose) {
  // Only the final character counts: "pose_3" gives 3, "pose_12" gives 2, and "" or "pose" gives
  // -1.
  if (pose.empty() || pose.back() < '0' || pose.back() > '9') return -1;
  return pose.back() - '0';
}

CDialogScreen::BalloonLook CDialogScreen::ChooseBalloon(const std::string& character,
                                                        std::size_t textLength) {
  const std::string side = character == kGinger ? "dialog.baloon_left" : "dialog.baloon_right";
  // Example: 6 characters take the fixed "_2" balloon with margin 0, 9 or 10 characters take the
  // sized balloon with margin 75, and 30 take it with margin 25.
  if (textLength <= kFixedBalloonLength) return {side + "_2", 0};
  return {side, textLength > kWideMarginLength ? kMargin : kWideMargin};
}

const DialogRecord* CDialogScreen::Record() const {
  // An out-of-range progress and a record without entries both count as no dialogue.
  if (m_dialogIndex < 0 || m_dialogIndex >= DialogCount()) return nullptr;
  const DialogRecord& record = DialogRecords[static_cast<std::size_t>(m_dialogIndex)];
  return record.Entries.empty() ? nullptr : &record;
}

const DialogEntry& CDialogScreen::Line() const {
  // Expects a non-null Record() and m_lineIndex below LineCount(); AdvanceLine checks the record,
  // and OnCommand checks the index before stepping.
  return Record()->Entries[static_cast<std::size_t>(m_lineIndex)];
}

int CDialogScreen::LineCount() const {
  const DialogRecord* record = Record();
  return record ? static_cast<int>(record->Entries.size()) : 0;
}

void CDialogScreen::SetResult(const std::string& result) {
  m_command = result;
  m_result = result;
}

void CDialogScreen::OnInit() {
  CCurtainScreen::OnInit();
  if (const AnimationPtr layout = GetLayout()) layout->SetLayer(ScreenLayerBase);
  const int stage = GetStageNumber(CurrentProfile().StageKey);
  // Stage 0 has no music of its own, so whatever plays is stopped; stage 2 plays "musik_2".
  if (stage != 0) {
    PlayMusic("musik_" + std::to_string(stage));
  } else {
    StopMusic();
  }
  BuildBackground();
  AddMenuItems(*this, kItems);
  // Shows the first line; when there is no dialogue, it only updates the buttons.
  AdvanceLine();
}

void CDialogScreen::OnDestroy() {
  for (auto& [name, slot] : m_characters) {
    // Balloons and their texts are removed from their parents here; the characters' animations are
    // left alone.
    Drop(slot.balloon);
    Drop(slot.balloonText);
  }
  CCurtainScreen::OnDestroy();
}

bool CDialogScreen::IdleUpdate(const float& dt) {
  CActionWorker::Update(dt);
  UpdateFlyObjects(*this, dt);
  return CCurtainScreen::IdleUpdate(dt);
}

void CDialogScreen::OnCommand(const std::string& command) {
  CCurtainScreen::OnCommand(command);
  if (command == kNext) {
    if (m_lineIndex + 1 < LineCount()) {
      // The dialogue goes on: the flow sees no command, and a press while the line still
      // changes is dropped.
      SetResult("");
      if (!GetTail()) AdvanceLine();
    } else {
      SetResult(kExit);
    }
  } else if (command == kNextDialog) {
    // Moves the profile's progress straight away. Example with count 20: progress 18 becomes 19
    // and gives "next"; progress 19 becomes 20 and gives "exit".
    float& story = CurrentProfile().Floats[ProfileFloat::StoryProgress];
    story += 1.0f;
    SetResult(story < static_cast<float>(DialogCount()) ? kNext : kExit);
  }
  // Runs after every command, so any path that leaves m_result at "exit" ends with the dialogue's
  // own exit result.
  if (m_result == kExit) SetResult(ExitResult(m_dialogIndex, DialogCount()));
}

void CDialogScreen::BuildBackground() {
  const DialogRecord* record = Record();
  const AnimationPtr layout = GetLayout();
  if (!record || !layout) return;
  // The background follows the record's stage: stage 3 puts "dialog.background_3" into the first
  // child of the substituted back part.
  if (const AnimationPtr back = SubstitutePart(layout, "_back_place", "dialog.back")) {
    const ContainerPtr place(back->GetChildAt(0));
    if (place)
      place->AddSubstitutedAnimation("dialog.background_" + std::to_string(record->StageNumber));
  }
  // The dialogue's own scene, whose places receive the characters.
  m_dialogScene = SubstitutePart(layout, "_pers_place", record->Name);
}

void CDialogScreen::AppendStep(void (CDialogScreen::*step)()) {
  // The bound step runs when the chain reaches it, after everything appended before it.
  Append(MakeExecuteAction(GF::MakeDelegate(this, step)));
}

void CDialogScreen::AdvanceLine() {
  if (Record()) {
    // First line: the characters appear at once in their poses, and after a zero wait the balloons
    // are built and shown.
    if (!m_started) {
      m_started = true;
      PlaceCharacters();
      ShowCharacterPoses();
      Append(MakeWaitAction(0.0f));
      AppendStep(&CDialogScreen::BuildBalloons);
      AppendStep(&CDialogScreen::ShowBalloons);
    } else {
      // Later lines: characters are placed at once, with new ones transparent. The chain then
      // hides the old balloons, pauses, builds the new balloons, poses and fades.
      // ShowCharacterPoses runs as a step, so its pose wait, ShowBalloons and pause are appended
      // only then, behind the FadeCharacters already queued.
      ++m_lineIndex;
      PlaceCharacters();
      AppendStep(&CDialogScreen::HideBalloons);
      Append(MakeWaitAction(kLinePause));
      AppendStep(&CDialogScreen::BuildBalloons);
      AppendStep(&CDialogScreen::ShowCharacterPoses);
      AppendStep(&CDialogScreen::FadeCharacters);
    }
  }
  // Runs with or without a dialogue, so the yes/no switch follows every line change.
  UpdateButtons();
}

void CDialogScreen::PlaceCharacters() {
  // Every current animation becomes outgoing first; a character missing from the new line keeps it
  // there, and FadeCharacters fades it out.
  for (auto& [name, slot] : m_characters) {
    slot.outgoing = slot.current;
    slot.current.Reset();
  }
  // Place numbers count the non-ginger speakers in line order: ginger, a and b go to "_ginger",
  // "_pers_place_1" and "_pers_place_2". A character that stays still uses up a number.
  int place = 1;
  for (const DialogLine& item : Line().Lines) {
    CharacterSlot& slot = m_characters[item.Speaker];
    const int digit = PlaceDigit(item.Pose());
    const auto last = m_places.find(item.Speaker);
    // Only a character on the last line can stay where it stood.
    const bool stays = !IsFirstLine() && digit >= 0 && slot.outgoing && last != m_places.end() &&
                       last->second == digit;
    // A staying character keeps its animation instead of being substituted anew.
    if (stays) {
      slot.current = slot.outgoing;
      slot.outgoing.Reset();
    } else {
      PlaceCharacter(item, place);
    }
    if (item.Speaker != kGinger) ++place;
  }
}

void CDialogScreen::PlaceCharacter(const DialogLine& item, int place) {
  const std::string part =
      item.Speaker == kGinger ? "_ginger" : "_pers_place_" + std::to_string(place);
  const AnimationPtr animation = SubstitutePart(m_dialogScene, part, "dialog." + item.Speaker);
  if (!animation) return;
  // Only later lines start transparent, so FadeCharacters can bring them in; on the first line
  // characters appear at full opacity.
  if (!IsFirstLine()) animation->SetOpacity(0.0f);
  m_characters[item.Speaker].current = animation;
  // The pose's digit is kept for the next line's stay test, and is -1 when the pose has none.
  m_places[item.Speaker] = PlaceDigit(item.Pose());
}

void CDialogScreen::ShowCharacterPoses() {
  float longest = 0.0f;
  for (const DialogLine& item : Line().Lines) {
    const AnimationPtr& current = m_characters[item.Speaker].current;
    if (!current) continue;
    if (!item.Pose().empty()) {
      current->Play(item.Pose().c_str(), 0, false);
      // The wait is set by the slowest pose: remaining times of 400 and 600 give a 600 wait before
      // the balloons show.
      longest = std::max(longest, current->GetEndTime() - current->GetTime());
    }
    current->SetText("_text", L" ");
  }
  // On the first line AdvanceLine queues ShowBalloons itself, so nothing is appended here.
  if (IsFirstLine()) return;
  if (longest > 0.0f) Append(MakeWaitAction(longest));
  AppendStep(&CDialogScreen::ShowBalloons);
  Append(MakeWaitAction(kLinePause));
}

void CDialogScreen::FadeCharacter(const AnimationPtr& animation, float from, float delay,
                                  float duration) {
  const GF::THolder<CFlyObject> flight = CreateFlyObject();
  flight->AddTarget(animation);
  flight->SetDuration(duration);
  flight->m_startDelay = delay;
  // A fade from 1 runs 1 to 0 and removes the animation on arrival; a fade from 0 runs 0 to 1 and
  // keeps it.
  flight->m_removeOnArrival = from > 0.0f;
  SetFloatLineMotion(*flight, from, 1.0f - from);
  AddFlyObject(*this, flight);
}

void CDialogScreen::FadeCharacters() {
  for (auto& [name, slot] : m_characters) {
    // The outgoing animation fades over 50 after a 145 delay, overlapping the current one's 150
    // fade-in.
    if (slot.outgoing) FadeCharacter(slot.outgoing, 1.0f, kFadeOutDelay, kFadeOutTime);
    // Reset in every slot, so each outgoing animation is faded only once.
    slot.outgoing.Reset();
    if (slot.current) FadeCharacter(slot.current, 0.0f, 0.0f, kFadeInTime);
  }
}

void CDialogScreen::BuildBalloons() {
  for (const DialogLine& item : Line().Lines) {
    CharacterSlot& slot = m_characters[item.Speaker];
    // Old balloons of this line's characters are dropped first; only characters for which Speaks()
    // holds get new ones.
    Drop(slot.balloon);
    Drop(slot.balloonText);
    if (item.Speaks()) m_newSpeakers.push_back(item.Speaker);
  }
  // Every speaker of a line says its one text.
  const std::wstring text =
      Text("dialog_" + std::to_string(m_dialogIndex + 1) + "_" + std::to_string(m_lineIndex + 1));
  // The text key is 1-based: dialogue index 4 and line index 0 read "dialog_5_1".
  for (const std::string& speaker : m_newSpeakers) {
    CharacterSlot& slot = m_characters[speaker];
    slot.balloon = CreateBalloon(speaker, text);
    if (slot.balloon) slot.balloonText = CreateBalloonText(*slot.balloon, text);
  }
}

AnimationPtr CDialogScreen::CreateBalloon(const std::string& speaker, const std::wstring& text) {
  const BalloonLook look = ChooseBalloon(speaker, text.size());
  AnimationPtr balloon;
  // A positive margin means SetObjectText builds a balloon sized around the text; margin 0 means a
  // fixed balloon created bare.
  if (look.marginX > 0) {
    const CTextRecord record{look.marginX, kMargin, look.balloon, "dialog.text_dialog", GetScene()};
    balloon = SetObjectText(record, text, false);
  } else {
    balloon = GetScene()->CreateAnimation(look.balloon);
  }
  if (!balloon) return balloon;
  // Updated before child 1 is looked up for tinting.
  balloon->Update(0.0f);
  // A speaker without a colour of its own keeps the balloon's.
  const auto colour = CharacterColorTable.find(speaker);
  const GF::TSmartIPtr<GF::ISprite, GF::kIdSprite> body(balloon->GetChildAt(1));
  // Tinted only when child 1 is a sprite and the speaker has an entry in the colour table.
  if (body && colour != CharacterColorTable.end())
    body->SetColor(static_cast<std::uint32_t>(colour->second.Number), kTintBlend);
  // The balloon starts hidden, is moved under the layout's "_baloon_place" and is updated again
  // before it is placed.
  StartHidden(*balloon);
  if (const ContainerPtr place = GF::HGENS::FindRequiredPlace(GetLayout(), "_baloon_place"))
    balloon->SetParent(place, true);
  balloon->Update(0.0f);
  // Ginger's balloon sits 70 to the right of her x; every other speaker's sits 25 to the left.
  PlaceBalloon(m_characters[speaker], speaker == kGinger ? kGingerBalloonX : kBalloonX, *balloon);
  return balloon;
}

void CDialogScreen::PlaceBalloon(const CharacterSlot& slot, float offset, GF::IAnimation& balloon) {
  // Without a current animation for the speaker, the balloon stays where it was created.
  if (!slot.current) return;
  // Over the speaker's head, and never above the screen's top.
  const int top = TopOf(*slot.current);
  const int height = HeightOf(balloon);
  // Example: a speaker top of 200 with a balloon height of 120 gives y 200; a top of 40 gives y
  // 120.
  balloon.SetPosition(std::floor(slot.current->GetPosition().x + offset),
                      static_cast<float>(height >= top ? height : top));
  balloon.Update(0.0f);
}

AnimationPtr CDialogScreen::CreateBalloonText(GF::IAnimation& balloon, const std::wstring& text) {
  const AnimationPtr label = GetScene()->CreateAnimation("dialog.text_dialog");
  if (!label) return label;
  label->SetText("_text", text);
  // Drawn 10 layers above the balloon, so the text shows over it.
  label->SetLayer(balloon.GetLayer() + kTextAboveBalloon);
  const ContainerPtr anchor(balloon.FindDrawable("_text"));
  // Goes to the balloon's "_text" drawable when there is one, otherwise to the balloon's own
  // position, rounded down to whole pixels.
  const GF::TPoint<float> at =
      anchor ? GF::TPoint<float>{anchor->GetProperties().x, anchor->GetProperties().y}
             : balloon.GetPosition();
  label->SetPosition(std::floor(at.x), std::floor(at.y));
  StartHidden(*label);
  return label;
}

void CDialogScreen::HideBalloons() {
  for (const std::string& speaker : m_shownSpeakers) {
    const CharacterSlot& slot = m_characters[speaker];
    // Only the speakers whose balloons were last shown are hidden; ShowPart skips empty pointers.
    ShowPart(slot.balloon, "_hide");
    ShowPart(slot.balloonText, "_hide");
  }
}

void CDialogScreen::ShowBalloons() {
  for (const std::string& speaker : m_newSpeakers) {
    const CharacterSlot& slot = m_characters[speaker];
    ShowPart(slot.balloon, "_show");
    ShowPart(slot.balloonText, "_show");
  }
  // The new speakers become the shown ones; clear leaves m_newSpeakers empty after the move, ready
  // for the next BuildBalloons.
  m_shownSpeakers = std::move(m_newSpeakers);
  m_newSpeakers.clear();
}

void CDialogScreen::UpdateButtons() {
  const DialogRecord* record = Record();
  const bool question = record && record->IsQuestion();
  // Switches to yes/no once, on the last line of a question dialogue; the "next" check keeps it
  // from running again and queueing a second ShowFinalText.
  if (question && m_lineIndex + 1 == LineCount() && IsEnabled(*this, "next")) {
    SetEnabled(*this, "next", false);
    SetEnabled(*this, "skip", false);
    SetEnabled(*this, "yes", true);
    SetEnabled(*this, "no", true);
    // Queued after the steps AdvanceLine has already appended for this line.
    AppendStep(&CDialogScreen::ShowFinalText);
  } else if (IsEnabled(*this, "yes")) {
    SetEnabled(*this, "next", true);
    SetEnabled(*this, "skip", !question);
    SetEnabled(*this, "yes", false);
    SetEnabled(*this, "no", false);
  }
}

void CDialogScreen::ShowFinalText() {
  if (const AnimationPtr layout = GetLayout()) layout->SetText("_text", Text("final_text"));
}
