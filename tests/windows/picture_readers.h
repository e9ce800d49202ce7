#pragma once

// Programs nobody here wrote that read the window's files back as their users would:
// ZXing and zbar decode, rsvg-convert, Inkscape and pdftoppm render, pdfinfo measures.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QString>

#include "support/program_output.h"

namespace zelba::testing_support {

inline std::string ShellQuote(const QString& word) {
    return zelba::testing::ShellQuote(word.toStdString());
}

using zelba::testing::Output;

inline std::string ZXingRead(const QString& png) {
    return zelba::testing::ZXingRead(png.toStdString());
}

inline std::string ZbarRead(const QString& png) {
    return zelba::testing::ZbarRead(png.toStdString());
}

inline bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The PNG a picture file gives its users: itself, the SVG through librsvg, the EMF
// through Inkscape, the PDF's first page through pdftoppm at 600 dpi. "" on failure.
inline QString RenderedPng(const QString& file, const QString& extension) {
    const QString png = file + QStringLiteral(".rendered.png");
    bool ok = false;
    if (extension == u"png") {
        return file;
    } else if (extension == u"svg") {
        ok = Run("rsvg-convert " + ShellQuote(file) + " -o " + ShellQuote(png));
    } else if (extension == u"emf") {
        // Two pixels per drawing unit keep every module sharp.
        ok =
            Run("inkscape --export-type=png --export-dpi=192 --export-filename=" + ShellQuote(png) +
                " " + ShellQuote(file));
    } else if (extension == u"pdf") {
        const QString stem = file + QStringLiteral(".rendered");
        ok = Run("pdftoppm -r 600 -png -singlefile " + ShellQuote(file) + " " + ShellQuote(stem));
    }
    return ok ? png : QString();
}

// The first page's size as pdfinfo gives it, "W x H pts".
inline std::string PdfPageSize(const QString& pdf) {
    const std::string out = Output("pdfinfo " + ShellQuote(pdf) + " 2>&1");
    const auto at = out.find("Page size:");
    if (at == std::string::npos) {
        return out;
    }
    const auto start = out.find_first_not_of(' ', at + 10);
    const auto end = out.find(" pts", start);
    return out.substr(start, end == std::string::npos ? std::string::npos : end + 4 - start);
}

}  // namespace zelba::testing_support
