/*
 * Prints one recipe page: a frame of corner and edge images, a centred title on a coloured band,
 * two text blocks and a picture, all placed in page units scaled to the device page's width.
 * BeginPrintJob opens the job and stores it and the scale in the shared context. PrintText and
 * PrintTexture draw only while that context holds a job, and EndPrintJob closes the page and
 * document and drops the job. Images are copied texel by texel into an RGB buffer laid over white,
 * and backslash-n marks in texts become line breaks, or single spaces in the title.
 */
#include "game/screens/cookbook/RecipePrinting.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/IAnimation.h"
#include "framework/engine/scene/CSpriteObject.h"
#include "platform/Engine.h"

namespace {

// The scale is the device page width over this, on both axes; a page 4960 pixels wide gives 2, so
// the title's y of 192 lands at device y 384.
constexpr float kPageUnits = 2480.0f;  // the page's width in page units
constexpr char kDocumentName[] = "Sizzlewick 2 recipe";
constexpr char kFace[] = "Arial";
constexpr int kRightMargin = 100;  // device pixels kept free right of left-aligned text

constexpr unsigned kTitleFlags = Os::kTextCenter | Os::kTextWordBreak | Os::kTextNoClip;
constexpr unsigned kBodyFlags = Os::kTextWordBreak | Os::kTextExpandTabs;
constexpr std::uint32_t kTitleBand = 0x93D7EB;  // red 93, green D7, blue EB
constexpr std::uint32_t kBodyBand = 0xFFFFFF;

// The page layout, in page units. Neighbouring pieces of the frame overlap.
struct ImagePlace {
  int x, y, width;
};
constexpr ImagePlace kTopLeft{50, 160, 336};
constexpr ImagePlace kTopRight{2110, 160, 336};
constexpr ImagePlace kBottomLeft{188, 3200, 178};
constexpr ImagePlace kBottomRight{2091, 3200, 178};
constexpr ImagePlace kTopEdge{380, 160, 180};      // the first of the copies
constexpr ImagePlace kBottomEdge{361, 3196, 174};  // the first of the copies
// The copies start 173 units apart; the last top copy starts at 380 + 9 * 173 = 1937 and, 180
// wide, ends at 2117, under the top-right corner at 2110.
constexpr int kEdgeCopies = 10;
constexpr int kEdgeStep = 173;
constexpr ImagePlace kPicture{840, 700, 800};

struct TextPlace {
  int x, y, size;
};
constexpr TextPlace kTitle{0, 192, 96};
constexpr TextPlace kFirstText{200, 1260, 50};
constexpr TextPlace kSecondText{200, 2300, 50};

void Log(const char* line) {
  EngineLog("%s", line);
}

// Texts mark a line break with a backslash and "n" or "N".
bool IsLineBreak(const std::wstring& text, std::size_t i) {
  // The bound check keeps the read inside the text; a backslash at the very end stays as an
  // ordinary character.
  return text[i] == L'\\' && i + 1 < text.size() && (text[i + 1] == L'n' || text[i + 1] == L'N');
}

void Print(PrintContext& context, const ImagePlace& place, const PrintImage& image) {
  PrintTexture(context, place.x, place.y, place.width, image);
}

void Print(PrintContext& context, const TextPlace& place, const std::wstring& text,
           unsigned flags) {
  PrintText(context, place.x, place.y, text, place.size, flags);
}

}  // namespace

PrintContext& GetPrintContext() {
  // One context is shared by every call; its job is empty except between BeginPrintJob and
  // EndPrintJob.
  static PrintContext context;
  return context;
}

bool BeginPrintJob(PrintContext& context) {
  auto job = std::make_unique<Os::PrintJob>();
  const char* failure = nullptr;
  // The steps run in order and stop at the first that fails; the job's own error text is logged
  // before that step's message, and the context is left as it was.
  if (!job->FindDestination())
    failure = "Field get default printer";
  else if (!job->CreateSurface())
    failure = "Field  create printing HDC";
  else if (!job->StartDocument(kDocumentName))
    failure = "Field  start  printing Document";
  else if (!job->StartPage())
    failure = "Field printing page";
  if (failure) {
    if (!job->Error().empty()) Log(job->Error().c_str());
    Log(failure);
    return false;
  }
  context.pageWidth = job->PageWidth();
  context.pageHeight = job->PageHeight();
  // Both scales come from the width, so page units stay square; the page height in page units is
  // pageHeight divided by the scale.
  context.scaleX = context.scaleY = static_cast<float>(context.pageWidth) / kPageUnits;
  context.job = std::move(job);
  return true;
}

void EndPrintJob(PrintContext& context) {
  if (!context.job) return;
  // Failures while ending are only logged; the job is dropped either way.
  if (!context.job->EndPage()) Log("Field end printing page");
  if (!context.job->EndDocument()) Log("Field end printing document");
  context.job.reset();
}

void PrintText(PrintContext& context, int x, int y, const std::wstring& text, int size,
               unsigned flags) {
  if (!context.job) return;
  // The box runs from the scaled point to the page's bottom and right edge, less kRightMargin
  // unless the text is centred.
  const GF::TRect<int> rect = PrintTextRect(context, x, y, flags);
  context.job->SelectFont(kFace, PrintFontHeight(context, size));
  context.job->DrawText(PrintedText(text), rect.left, rect.top, rect.right, rect.bottom, flags);
}

void PrintTexture(PrintContext& context, int x, int y, int width, const PrintImage& image) {
  if (!image || !context.job) return;
  // The image's size in texels; an image with no area prints nothing.
  const int sw = static_cast<int>(image->width), sh = static_cast<int>(image->height);
  if (sw < 1 || sh < 1) return;
  // The engine is acquired on each call and released at the end even when the texture cannot be
  // locked.
  Engine* engine = hgeCreate(ENGINE_VERSION);
  const EngineTexture texture = image->GetTexture();
  const std::uint32_t* texels = texture ? engine->TextureLock(texture, true, 0, 0, 0, 0) : nullptr;
  if (texels) {
    // The image's own rectangle of its texture, clipped to the texture.
    const int tw = engine->TextureGetWidth(texture, false);
    const int th = engine->TextureGetHeight(texture, false);
    const int sx = static_cast<int>(image->texX), sy = static_cast<int>(image->texY);
    // With sx = -10, sw = 50 and tw = 64, left is 0 and right 40, so 40 columns are drawn starting
    // 10 * fx to the right of place.left.
    const int left = std::clamp(sx, 0, tw), right = std::clamp(sx + sw, 0, tw);
    const int top = std::clamp(sy, 0, th), bottom = std::clamp(sy + sh, 0, th);
    std::vector<std::uint32_t> rgb;
    rgb.reserve(static_cast<std::size_t>(right - left) * (bottom - top));
    for (int row = top; row < bottom; ++row)
      for (int col = left; col < right; ++col)
        rgb.push_back(PrintedTexel(texels[static_cast<std::size_t>(row) * tw + col]));
    engine->TextureUnlock(texture);
    // A part of the rectangle past the texture stays blank; the rest keeps its place.
    const GF::TRect<int> place = PrintImageRect(context, x, y, width, sw, sh);
    const double fx = static_cast<double>(place.right - place.left) / sw;
    const double fy = static_cast<double>(place.bottom - place.top) / sh;
    context.job->DrawImage(rgb.data(), right - left, bottom - top, place.left + (left - sx) * fx,
                           place.top + (top - sy) * fy, (right - left) * fx, (bottom - top) * fy);
  }
  engine->Release();
}

bool PrintRecipePage(PrintContext& context, const PrintImage& topLeft, const PrintImage& topCentre,
                     const PrintImage& topRight, const PrintImage& bottomLeft,
                     const PrintImage& bottomCentre, const PrintImage& bottomRight,
                     const PrintImage& picture, const std::wstring& title,
                     const std::wstring& firstText, const std::wstring& secondText) {
  // Nothing is drawn when the job cannot start; afterwards the result is true whatever the single
  // draws did.
  if (!BeginPrintJob(context)) return false;
  Print(context, kTopLeft, topLeft);
  Print(context, kBottomLeft, bottomLeft);
  for (int k = 0; k < kEdgeCopies; ++k) {
    PrintTexture(context, kTopEdge.x + kEdgeStep * k, kTopEdge.y, kTopEdge.width, topCentre);
    PrintTexture(context, kBottomEdge.x + kEdgeStep * k, kBottomEdge.y, kBottomEdge.width,
                 bottomCentre);
  }
  Print(context, kTopRight, topRight);
  Print(context, kBottomRight, bottomRight);
  // The frame is drawn first; the title gets its band colour and the body texts white.
  context.job->SetBackgroundColour(kTitleBand);
  Print(context, kTitle, PrintedTitle(title), kTitleFlags);
  context.job->SetBackgroundColour(kBodyBand);
  Print(context, kFirstText, firstText, kBodyFlags);
  Print(context, kSecondText, secondText, kBodyFlags);
  Print(context, kPicture, picture);
  EndPrintJob(context);
  return true;
}

PrintImage GetAnimationImage(const std::string& name, const GF::THolder<GF::IScene>& scene,
                             int index) {
  if (!scene) return {};
  const GF::IScene::AnimationPtr animation = scene->CreateAnimation(name);
  if (!animation) return {};
  animation->Update(0.0f);  // the drawables take their first frame
  const GF::TSmartIPtr<GF::ISprite, GF::kIdSprite> sprite(animation->GetDrawable(index));
  PrintImage image = GetSpriteImage(sprite);
  animation->Detach();
  return image;
}

PrintImage GetSpriteImage(const GF::TSmartIPtr<GF::ISprite, GF::kIdSprite>& sprite) {
  // A drawable that is not a CSpriteObject gives an empty image, which PrintTexture skips.
  const auto* object = dynamic_cast<const GF::HGENS::CSpriteObject*>(sprite.Get());
  return object ? object->GetSprite() : PrintImage();
}

std::wstring PrintedTitle(const std::wstring& title) {
  std::wstring out;
  for (std::size_t i = 0; i < title.size(); ++i) {
    if (!IsLineBreak(title, i)) {
      out += title[i];
      continue;
    }
    // Steps over the "n". "Hot\nPot" becomes "Hot Pot"; no space is added at the end, before a
    // space or another break, or after one already there.
    ++i;
    const bool wordFollows =
        i + 1 < title.size() && title[i + 1] != L' ' && !IsLineBreak(title, i + 1);
    if (wordFollows && !out.empty() && out.back() != L' ') out += L' ';
  }
  return out;
}

std::wstring PrintedText(const std::wstring& text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsLineBreak(text, i)) {
      // Tabs are dropped.
      out += L"\n\r";
      ++i;
    } else if (text[i] != L'\t') {
      out += text[i];
    }
  }
  return out;
}

int PrintFontHeight(const PrintContext& context, int size) {
  return static_cast<int>(static_cast<float>(size) * context.scaleY);
}

GF::TRect<int> PrintTextRect(const PrintContext& context, int x, int y, unsigned flags) {
  const int right = flags & Os::kTextCenter ? context.pageWidth : context.pageWidth - kRightMargin;
  return {static_cast<int>(static_cast<float>(x) * context.scaleX),
          static_cast<int>(static_cast<float>(y) * context.scaleY), right, context.pageHeight};
}

int PrintedHeight(int width, int sw, int sh) {
  if (sw == 0) return 0;
  // Height that keeps the image's proportions: width 800 for a 400 by 300 image gives 600,
  // truncated and made non-negative.
  return static_cast<int>(std::abs(std::trunc(static_cast<double>(width) * sh / sw)));
}

GF::TRect<int> PrintImageRect(const PrintContext& context, int x, int y, int width, int sw,
                              int sh) {
  const int left = static_cast<int>(static_cast<float>(x) * context.scaleX);
  const int top = static_cast<int>(static_cast<float>(y) * context.scaleY);
  const int w = static_cast<int>(static_cast<float>(width) * context.scaleX);
  // The height is worked out in page units and scaled by the same factor as the width.
  const int h = static_cast<int>(static_cast<float>(PrintedHeight(width, sw, sh)) * context.scaleY);
  return {left, top, left + w, top + h};
}

std::uint32_t PrintedTexel(std::uint32_t argb) {
  // Lays the texel over white by OR: alpha 0 gives white, alpha 255 keeps the colour, and
  // 0x80FF0000 gives 0xFF7F7F; the alpha byte is cleared.
  const std::uint32_t missing = 255 - (argb >> 24);
  const std::uint32_t white = missing << 16 | missing << 8 | missing;
  return (argb | white) & 0xFFFFFF;
}
