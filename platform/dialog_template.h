// Dialog resources as the dialog manager reads them: an extended dialog
// template (the dialog's styles, place, size, title and font request) and its
// items in template order, which is also their tab and grouping order.
//
// A program's resources are a table that the program itself defines, the way
// a resource section is linked into a Windows program: DialogBoxParamA finds a
// dialog there by the id given as MAKEINTRESOURCEA(id).
#pragma once

#include "platform/win32_types.h"

#include <cstddef>

// The predefined window classes of an item, as a template names them by atom.
constexpr WORD button_class = 0x0080;
constexpr WORD static_class = 0x0082;

// The dialog's language: English (United States).
constexpr WORD language_english_us = 0x0409;

constexpr DWORD BS_TYPEMASK = 0x000F;
// Static controls: left-aligned text, or an icon that the item's text names.
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD SS_TYPEMASK = 0x001F;
constexpr DWORD SS_NOPREFIX = 0x0080;
constexpr WORD BN_CLICKED = 0;

struct dialog_item_template {
    DWORD help_id;
    DWORD ex_style;
    DWORD style;          // WS_CHILD | WS_VISIBLE | the class's own bits
    short x, y, cx, cy;   // dialog units
    int id;
    WORD class_atom;
    const char* text;     // '&' marks the mnemonic, "&&" is a plain '&'
};

struct dialog_font_request {
    WORD point_size;
    WORD weight;          // 0: the font's normal weight
    BYTE italic;
    BYTE charset;
    const char* typeface;
};

struct dialog_template {
    WORD language;
    DWORD help_id;
    DWORD ex_style;
    DWORD style;
    short x, y, cx, cy;   // dialog units
    const char* menu;           // null: no menu
    const char* window_class;   // null: the default dialog class
    const char* title;
    dialog_font_request font;   // read when style has DS_SETFONT
    const dialog_item_template* items;
    std::size_t item_count;
};

struct dialog_resource {
    WORD id;
    const dialog_template* dialog;
};

// The program's dialog resources, defined by the program.
extern const dialog_resource program_dialogs[];
extern const std::size_t program_dialog_count;

// The dialog resource with the given id, or null. The instance is the program's
// own; named (non-integer) resources are not used here.
inline const dialog_template* find_dialog_resource(HINSTANCE, LPCSTR name)
{
    if (!IS_INTRESOURCE(name))
        return nullptr;
    const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    for (std::size_t i = 0; i < program_dialog_count; ++i)
        if (program_dialogs[i].id == id)
            return program_dialogs[i].dialog;
    return nullptr;
}
