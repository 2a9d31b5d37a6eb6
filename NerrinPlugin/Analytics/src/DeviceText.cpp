/*
 * Turns a language code and a screen orientation into the English names sent with cross-promo
 * events. Anything not listed becomes "Unknown".
 */
#include <NerrinPlugin/Analytics/DeviceText.h>

#include <array>
#include <utility>

namespace NerrinPlugin::Analytics::detail {

std::string LanguageName(std::string_view code) {
  // Keep the size equal to the number of entries: a larger one would add blank pairs, and an empty
  // code would then match one and return empty text instead of "Unknown".
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 43> Names{{
      {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
      {"ca", "Catalan"},   {"zh", "Chinese"},    {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},
      {"en", "English"},   {"et", "Estonian"},   {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},
      {"de", "German"},    {"el", "Greek"},      {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
      {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},
      {"lt", "Lithuanian"}, {"no", "Norwegian"}, {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"pl", "Polish"},
      {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sk", "Slovak"},
      {"sl", "Slovenian"}, {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
      {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"hi", "Hindi"},
  }};
  // The match is exact and case-sensitive: "nb" gives "Norwegian", but "en-US" and "EN" both give
  // "Unknown", so callers must pass the bare lowercase code.
  for (const auto& [c, name] : Names)
    if (c == code) return std::string(name);
  return "Unknown";
}

std::string OrientationName(engine::ScreenOrientation orientation) {
  switch (orientation) {
    case engine::ScreenOrientation::Portrait: return "Portrait";
    case engine::ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
    case engine::ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
    case engine::ScreenOrientation::LandscapeRight: return "LandscapeRight";
  }
  // Covers values outside the four handled cases.
  return "Unknown";
}

}  // namespace NerrinPlugin::Analytics::detail
