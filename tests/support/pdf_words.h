// The words of a PDF with their boxes, read back with poppler's pdftotext -bbox, so that
// tests check what a reader sees on the page instead of the PDF's bytes.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/read_bytes.h"
#include "tests/support/run_process.h"

namespace kelto::testing {

inline constexpr const char* kPdfToText = "/usr/bin/pdftotext";

struct PdfWord {
  int page = 0;  // from 1
  double x_min = 0, y_min = 0, x_max = 0, y_max = 0;  // points from the page's top-left corner
  std::string text;
};

struct PdfText {
  std::vector<std::pair<double, double>> page_sizes;  // width, height in points
  std::vector<PdfWord> words;
};

// Throws std::runtime_error when pdftotext is missing or refuses the file.
inline PdfText ReadPdfWords(const std::filesystem::path& pdf) {
  if (!std::filesystem::exists(kPdfToText)) throw std::runtime_error("pdftotext is not installed (poppler-utils)");
  const std::filesystem::path html = pdf.string() + ".bbox.html";
  const std::filesystem::path log = pdf.string() + ".pdftotext.log";
  if (RunProcess(kPdfToText, {"-bbox", pdf.string(), html.string()}, log) != 0) {
    throw std::runtime_error("pdftotext failed on " + pdf.string() + ": " + ReadBytes(log));
  }
  const std::string text = ReadBytes(html);
  PdfText result;
  // A word's box may start a fraction above the page (a glyph's top on the first line).
  static const std::regex kItem(
      R"re(<page width="([0-9.]+)" height="([0-9.]+)">|<word xMin="(-?[0-9.]+)" yMin="(-?[0-9.]+)" xMax="(-?[0-9.]+)" yMax="(-?[0-9.]+)">([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kItem); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (m[1].matched) {
      result.page_sizes.emplace_back(std::stod(m[1]), std::stod(m[2]));
    } else {
      std::string word = m[7];
      for (const auto& [entity, c] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}}) {
        for (std::size_t at; (at = word.find(entity)) != std::string::npos;) word.replace(at, std::string(entity).size(), c);
      }
      result.words.push_back({static_cast<int>(result.page_sizes.size()), std::stod(m[3]), std::stod(m[4]),
                              std::stod(m[5]), std::stod(m[6]), word});
    }
  }
  return result;
}

// The words of each line of the PDF, joined by one space, top to bottom and page by page.
// Lines drawn only with rule characters ("-", "=", "_", "─") are left out.
inline std::vector<std::string> ReadPdfLines(const std::filesystem::path& pdf) {
  const PdfText texto = ReadPdfWords(pdf);
  std::map<std::pair<int, long>, std::vector<const PdfWord*>> linhas;
  for (const PdfWord& w : texto.words) linhas[{w.page, std::lround(w.y_min)}].push_back(&w);
  std::vector<std::string> resultado;
  for (auto& [chave, palavras] : linhas) {
    std::sort(palavras.begin(), palavras.end(), [](const PdfWord* a, const PdfWord* b) { return a->x_min < b->x_min; });
    std::string linha;
    for (const PdfWord* w : palavras) linha += (linha.empty() ? "" : " ") + w->text;
    if (linha.find_first_not_of("-=_ ") == std::string::npos) continue;
    if (linha.rfind("\u2500", 0) == 0) continue;
    resultado.push_back(linha);
  }
  return resultado;
}

}  // namespace kelto::testing
