#pragma once

// Pictures of every kind and publication form over the sizes, reductions and text layouts
// the options allow: the cases on which a faster way of making or writing a picture is
// compared with the plain one.
#include <cstdint>
#include <string>
#include <vector>

#include "encoding/encoders.h"
#include "options/symbol_options.h"
#include "picture/picture.h"
#include "picture/publication_layout.h"
#include "render/picture_making.h"

namespace zelba::testing {

struct SymbolCase {
    std::string label;
    SymbolKind kind;
    SymbolOptions options;
    std::string code;
    Colour colour = kBlack;
    // A GS1 size: the picture as the vector writers take it.
    bool onPaper = false;

    SymbolPicture Picture() const {
        const SymbolPicture picture =
            MakeSymbolPicture(kind, options, EncodeSymbol(kind, code), code, colour);
        return onPaper ? OnPaper(picture) : picture;
    }
};

inline const char* CodeOf(SymbolKind kind) {
    switch (kind) {
        case SymbolKind::J:
            return "000491234567890";
        case SymbolKind::S:
            return "000000004901234";
        case SymbolKind::I:
            return "001491234567890";
        case SymbolKind::E:
            return "012345678901234";
    }
    return "";
}

// Every kind at rates from 50 to 500 %, with and without a bar width reduction, each
// layout of its text and none, at a printer's resolution and at a GS1 size.
inline std::vector<SymbolCase> SymbolCases() {
    struct Layout {
        const char* name;
        void (*adjust)(SymbolOptions&);
    };
    const Layout layouts[] = {
        {"factory", [](SymbolOptions&) {}},
        {"no text", [](SymbolOptions& o) { o.Char = true; }},
        {"aligned, head, marks",
         [](SymbolOptions& o) {
             o.RBtn = false;
             o.Head = true;
             o.Marks = true;
         }},
        {"standard, marks, frame",
         [](SymbolOptions& o) {
             o.RBtn = true;
             o.Marks = true;
             o.Fr = true;
         }},
        {"large text", [](SymbolOptions& o) { o.Fh = 40; }},
    };
    const std::int32_t rates[] = {50, 73, 100, 150, 333, 500};
    const std::int32_t reductions[] = {0, 15, 40};
    const Colour colours[] = {kBlack, Colour{0xa0, 0x1b, 0xfe}};
    std::vector<SymbolCase> cases;
    for (SymbolKind kind : kAllKinds) {
        const std::string code = CodeOf(kind);
        for (const Layout& layout : layouts) {
            const std::string name = std::string(Kind(kind).commandName) + " " + layout.name;
            SymbolOptions base = FactoryOptions(kind);
            layout.adjust(base);
            for (std::int32_t rate : rates) {
                for (std::int32_t reduction : reductions) {
                    SymbolOptions o = base;
                    o.CopyRate = rate;
                    o.Bwr = reduction;
                    cases.push_back(
                        {name + " " + std::to_string(rate) + "% bwr " + std::to_string(reduction),
                         kind, o, code, colours[(rate + reduction) % 2]});
                }
            }
            for (std::int32_t dpi : {203, 600}) {
                SymbolOptions o = base;
                o.Dpi = dpi;
                o.Bwr = 30;
                cases.push_back({name + " at " + std::to_string(dpi) + " dpi", kind, o, code});
            }
            SymbolOptions o = base;
            o.Gs1Module = 330'000;
            o.Bwr = 20;
            cases.push_back({name + " GS1 size", kind, o, code, kBlack, true});
        }
    }
    return cases;
}

struct PublicationCase {
    std::string label;
    PublicationPicture publication;
    SymbolOptions options;
};

// The add-ons, a magazine and a book, whose price line holds a yen sign.
inline std::vector<PublicationCase> PublicationCases() {
    PublicationPicture two;
    two.codeDigits = "000491234567890";
    two.addOn = "12";
    PublicationPicture five = two;
    five.addOn = "12345";
    PublicationPicture magazine;
    magazine.form = PublicationForm::Magazine;
    magazine.codeDigits = "000491012345066";
    magazine.addOn = "00580";
    magazine.upperText = "12345-06";
    PublicationPicture book;
    book.form = PublicationForm::Book;
    book.codeDigits = "000978406123456";
    book.lowerCodeDigits = "000192009301500";
    book.upperText = "ISBN978-4-06-123456-7";
    book.lowerText = "C0093 \u00A51500E";
    std::vector<PublicationCase> cases;
    for (std::int32_t rate : {50, 100, 250, 500}) {
        for (std::int32_t reduction : {0, 25}) {
            SymbolOptions o = FactoryOptions(SymbolKind::J);
            o.CopyRate = rate;
            o.Bwr = reduction;
            const std::string size =
                " " + std::to_string(rate) + "% bwr " + std::to_string(reduction);
            cases.push_back({"two-digit add-on" + size, two, o});
            cases.push_back({"five-digit add-on" + size, five, o});
            cases.push_back({"magazine" + size, magazine, o});
            cases.push_back({"book" + size, book, o});
        }
    }
    return cases;
}

}  // namespace zelba::testing
