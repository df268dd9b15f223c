// The dialog manager's rules (see dialog_manager.h). Depends on nothing but the
// C++ library and the dialog template.
#include "platform/common/dialog_manager.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace dialog {

namespace {

// Boxes that create() has filled and that are not yet destroyed; the vector does not own them. A
// box's handle is just its address, so box_of() compares handles against this list and never
// dereferences one: a handle to a destroyed box, a control's handle or null gives nullptr.
std::vector<box*> open_boxes;

kind kind_of(WORD class_atom, DWORD style)
{
    // The class is tested first because the low style bits mean different things for statics and
    // buttons. Any class but static_class counts as a button, and a button type without its own
    // case becomes a push button.
    if (class_atom == static_class)
        return (style & SS_TYPEMASK) == SS_ICON ? kind::icon : kind::static_text;
    switch (style & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX:
        return kind::check_box;
    case BS_AUTORADIOBUTTON:
        return kind::radio_button;
    case BS_GROUPBOX:
        return kind::group_box;
    default:
        return kind::push_button;
    }
}

// Drops the '&' marks and notes which letter the first one underlines.
void take_text(control& item, const char* source)
{
    item.text.clear();
    item.mnemonic_index = -1;
    for (const char* c = source ? source : ""; *c; ++c) {
        // A lone '&' at the very end stays as text. "A && &B" becomes "A & B" with index 4: the
        // doubled mark yields a literal '&' and underlines nothing.
        if (*c == '&' && c[1] != '\0') {
            ++c;
            // The size is read before the letter is appended, so it is the letter's index in the
            // stripped text.
            if (*c != '&' && item.mnemonic_index < 0)
                item.mnemonic_index = static_cast<int>(item.text.size());
        }
        item.text += *c;
    }
}

// The handle is the control's address inside dialog.controls, so it goes stale when create()
// clears and refills them.
HWND handle_of(control& item)
{
    return reinterpret_cast<HWND>(&item);
}

bool visible(const control& item)
{
    return (item.style & WS_VISIBLE) != 0;
}

// Group boxes only frame other controls, and statics only show something;
// they never take the focus or a click.
bool can_focus(const control& item)
{
    const bool clickable = item.type != kind::group_box && item.type != kind::static_text &&
                           item.type != kind::icon;
    return clickable && visible(item) && enabled(item);
}

int count(const box& dialog)
{
    return static_cast<int>(dialog.controls.size());
}

// Ends a press without clicking. It resets the pressed index, so key_up() and mouse_up() copy that
// index before they call it.
void release(box& dialog)
{
    if (dialog.pressed >= 0)
        dialog.changed = true;
    dialog.pressed = -1;
    dialog.held_by_mouse = false;
    dialog.looks_pressed = false;
}

void set_focus(box& dialog, int index)
{
    if (dialog.focus == index)
        return;
    // A button held by Space comes back up when the focus leaves it.
    if (dialog.pressed >= 0 && !dialog.held_by_mouse)
        release(dialog);
    dialog.focus = index;
    dialog.changed = true;
}

// The id goes in the low word and the notification code in the high word. Narrowing to WORD first
// keeps a negative id out of the high word: -1 fills only the low 16 bits.
WPARAM command_wparam(int id)
{
    return static_cast<WPARAM>(static_cast<WORD>(id)) | (static_cast<WPARAM>(BN_CLICKED) << 16);
}

// Calls the dialog procedure directly, before returning. The id need not belong to a control:
// Enter and Escape can send IDOK or IDCANCEL with no such button, and then the LPARAM is 0.
void send_command(box& dialog, int id)
{
    control* item = find(dialog, id);
    dialog.procedure(handle_of(dialog), WM_COMMAND, command_wparam(id),
                     item ? reinterpret_cast<LPARAM>(handle_of(*item)) : 0);
}

// Returns the half-open range [first, end) of the group around index. A control with WS_GROUP
// starts a group, and the ends of the list close it too. With six controls and WS_GROUP on 0 and
// 3, index 4 gives {3, 6}.
std::pair<int, int> group_of(const box& dialog, int index)
{
    int first = index;
    while (first > 0 && !(dialog.controls[first].style & WS_GROUP))
        --first;
    int end = index + 1;
    while (end < count(dialog) && !(dialog.controls[end].style & WS_GROUP))
        ++end;
    return {first, end};
}

// What the button does itself on a click, then the notification.
void click(box& dialog, int index)
{
    control& item = dialog.controls[index];
    if (item.type == kind::check_box) {
        item.check = item.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    } else if (item.type == kind::radio_button) {
        // Only radio buttons in the same group are cleared; other kinds between them keep their
        // state.
        const auto [first, end] = group_of(dialog, index);
        for (int i = first; i < end; ++i)
            if (dialog.controls[i].type == kind::radio_button)
                dialog.controls[i].check = i == index ? BST_CHECKED : BST_UNCHECKED;
    }
    dialog.changed = true;
    // The notification goes last, so a procedure that asks for BM_GETCHECK while handling it reads
    // the new state.
    send_command(dialog, item.id);
}

// Steps through the controls with wraparound, starting beside the focus, or at the near end when
// nothing has it. The focused control is tried last, so a lone tab stop finds itself. Returns -1
// when none qualifies; with no controls the loop never runs, which also avoids a modulo by zero.
int next_tab_stop(const box& dialog, bool backwards)
{
    const int n = count(dialog);
    int i = dialog.focus;
    for (int step = 0; step < n; ++step) {
        if (i < 0)
            i = backwards ? n - 1 : 0;
        else
            i = (i + (backwards ? n - 1 : 1)) % n;
        // Stepping back adds n - 1 rather than subtracting 1, so the index never turns negative:
        // from 0 of 5, (0 + 4) % 5 is 4.
        const control& item = dialog.controls[i];
        if ((item.style & WS_TABSTOP) && can_focus(item))
            return i;
    }
    return -1;
}

// The same walk kept inside one group, ignoring WS_TABSTOP. In the group {3, 6}, going back from 3
// gives 3 + (0 + 2) % 3 = 5.
int next_in_group(const box& dialog, int index, bool backwards)
{
    const auto [first, end] = group_of(dialog, index);
    const int size = end - first;
    int i = index;
    for (int step = 0; step < size; ++step) {
        i = first + (i - first + (backwards ? size - 1 : 1)) % size;
        if (can_focus(dialog.controls[i]))
            return i;
    }
    return -1;
}

void arrow(box& dialog, bool backwards)
{
    if (dialog.focus < 0)
        return;
    const int next = next_in_group(dialog, dialog.focus, backwards);
    if (next < 0)
        return;
    set_focus(dialog, next);
    const control& item = dialog.controls[next];
    // Arriving on an unchecked radio button selects it through click(), so the procedure is
    // notified; one already checked only takes the focus.
    if (item.type == kind::radio_button && item.check != BST_CHECKED)
        click(dialog, next);
}

// A focused push button takes Enter ahead of the default one. Other focused kinds are not toggled;
// Enter goes on to the default button.
void enter(box& dialog)
{
    const control* focused = dialog.focus >= 0 ? &dialog.controls[dialog.focus] : nullptr;
    if (focused && focused->type == kind::push_button) {
        send_command(dialog, focused->id);
        return;
    }
    for (const control& item : dialog.controls)
        if (item.default_style) {
            // The first default-style button decides alone. If it is disabled, Enter does nothing
            // and does not fall back to IDOK.
            if (enabled(item))
                send_command(dialog, item.id);
            return;
        }
    // No default push button at all: Enter still means OK.
    send_command(dialog, IDOK);
}

void escape(box& dialog)
{
    send_command(dialog, IDCANCEL);
}

// A mnemonic letter: the next control after the focus that underlines it.
void mnemonic(box& dialog, char letter)
{
    const int n = count(dialog);
    for (int step = 1; step <= n; ++step) {
        // The search starts just after the focus and reaches the focused control last. Without a
        // focus, n - 1 + 1 wraps to 0, the first control.
        const int i = ((dialog.focus < 0 ? n - 1 : dialog.focus) + step) % n;
        const control& item = dialog.controls[i];
        if (item.mnemonic_index < 0 || !visible(item) || !enabled(item))
            continue;
        // std::toupper is undefined for negative values other than EOF, which a plain char above
        // 127 can be, hence the cast.
        const auto underlined = static_cast<unsigned char>(item.text[item.mnemonic_index]);
        if (std::toupper(underlined) != letter)
            continue;
        if (item.type == kind::group_box) {
            // A group box hands its mnemonic to the first control it holds.
            for (int j = i + 1; j < n; ++j)
                if (can_focus(dialog.controls[j])) {
                    set_focus(dialog, j);
                    break;
                }
            return;
        }
        set_focus(dialog, i);
        click(dialog, i);
        return;
    }
}

// Takes client-area pixels. Where areas overlap, the first control in template order wins; group
// boxes are passed over, so they do not swallow clicks meant for the controls they frame.
int hit(const box& dialog, int x, int y)
{
    for (int i = 0; i < count(dialog); ++i)
        if (can_focus(dialog.controls[i]) && dialog.controls[i].area.contains(x, y))
            return i;
    return -1;
}

} // namespace

box::~box()
{
    open_boxes.erase(std::remove(open_boxes.begin(), open_boxes.end(), this), open_boxes.end());
}

// Rounds to the nearest integer, halves away from zero: 5 * 6 / 4 gives (30 + 2) / 4 = 8, and -5
// gives -8. The 64-bit product cannot overflow. The denominator must be positive.
int mul_div(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

// Resets the box and rebuilds its controls, turning dialog units into pixels: quarters of base_x
// across, eighths of base_y down. With a 6 x 13 base, 50 x 14 units become 75 x 23 pixels. The
// procedure is not called here; initialize() does that next.
void create(box& dialog, const dialog_template& source, DLGPROC procedure, int base_x, int base_y)
{
    // Only the address is kept, so the template must outlive any use of it through the box.
    dialog.source = &source;
    dialog.procedure = procedure;
    dialog.base_x = base_x;
    dialog.base_y = base_y;
    dialog.width = mul_div(source.cx, base_x, 4);
    dialog.height = mul_div(source.cy, base_y, 8);
    dialog.controls.clear();
    dialog.focus = -1;
    dialog.pressed = -1;
    dialog.held_by_mouse = false;
    dialog.looks_pressed = false;
    dialog.ended = false;
    dialog.result = 0;
    dialog.moved = false;
    dialog.x = dialog.y = 0;
    dialog.topmost = false;
    dialog.changed = true;
    for (std::size_t i = 0; i < source.item_count; ++i) {
        const dialog_item_template& item = source.items[i];
        control c{};
        c.id = item.id;
        c.type = kind_of(item.class_atom, item.style);
        c.style = item.style;
        const bool button = item.class_atom != static_class;
        // SS_CENTER has the same value as BS_DEFPUSHBUTTON, so without the button test a centred
        // static would pass for the default button.
        c.default_style = button && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        if (button || !(item.style & SS_NOPREFIX)) {
            take_text(c, item.text);
        } else {
            c.text = item.text ? item.text : "";
            c.mnemonic_index = -1;
        }
        c.area = {mul_div(item.x, base_x, 4), mul_div(item.y, base_y, 8), mul_div(item.cx, base_x, 4),
                  mul_div(item.cy, base_y, 8)};
        c.check = BST_UNCHECKED;
        dialog.controls.push_back(c);
    }
    // A box may be created again; it must still be listed only once.
    if (std::find(open_boxes.begin(), open_boxes.end(), &dialog) == open_boxes.end())
        open_boxes.push_back(&dialog);
}

// Needs create() first. A nonzero answer to WM_INITDIALOG puts the focus on the first tab stop;
// zero leaves it as the procedure left it.
void initialize(box& dialog, LPARAM param)
{
    const int first = next_tab_stop(dialog, false);
    const WPARAM focus_candidate =
        first >= 0 ? reinterpret_cast<WPARAM>(handle_of(dialog.controls[first])) : 0;
    if (dialog.procedure(handle_of(dialog), WM_INITDIALOG, focus_candidate, param) && first >= 0)
        set_focus(dialog, first);
    dialog.changed = true;
}

HWND handle_of(box& dialog)
{
    return reinterpret_cast<HWND>(&dialog);
}

box* box_of(HWND handle)
{
    for (box* open : open_boxes)
        if (handle_of(*open) == handle)
            return open;
    return nullptr;
}

// With duplicate ids the first in template order is found. The pointer lasts until the controls
// are rebuilt.
control* find(box& dialog, int id)
{
    for (control& item : dialog.controls)
        if (item.id == id)
            return &item;
    return nullptr;
}

bool enabled(const control& item)
{
    return (item.style & WS_DISABLED) == 0;
}

// Follows the same order as enter(), so the button drawn as default is the one Enter presses.
// Gives 0 when there is none or it is disabled.
int default_button_id(const box& dialog)
{
    if (dialog.focus >= 0 && dialog.controls[dialog.focus].type == kind::push_button)
        return dialog.controls[dialog.focus].id;
    for (const control& item : dialog.controls)
        if (item.default_style)
            return enabled(item) ? item.id : 0;
    return 0;
}

int focused_id(const box& dialog)
{
    return dialog.focus >= 0 ? dialog.controls[dialog.focus].id : 0;
}

void key_down(box& dialog, WPARAM key, bool shift, bool alt)
{
    if (dialog.ended)
        return;
    // Virtual-key codes of letters and digits equal their upper-case ASCII characters, so the key
    // can be passed on as a char.
    const bool letter = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    if (alt) {
        // Alt goes with mnemonics only; Alt+Enter and Alt+Tab mean nothing here.
        if (letter)
            mnemonic(dialog, static_cast<char>(key));
        return;
    }
    switch (key) {
    case VK_TAB: {
        const int next = next_tab_stop(dialog, shift);
        if (next >= 0)
            set_focus(dialog, next);
        break;
    }
    case VK_LEFT:
    case VK_UP:
        arrow(dialog, true);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        arrow(dialog, false);
        break;
    case VK_RETURN:
        enter(dialog);
        break;
    case VK_ESCAPE:
        escape(dialog);
        break;
    case VK_SPACE:
        // Space only presses; the click comes in key_up(). The pressed test ignores key repeat and
        // a button already held by the mouse.
        if (dialog.focus >= 0 && dialog.pressed < 0) {
            dialog.pressed = dialog.focus;
            dialog.held_by_mouse = false;
            dialog.looks_pressed = true;
            dialog.changed = true;
        }
        break;
    default:
        if (letter)
            mnemonic(dialog, static_cast<char>(key));
        break;
    }
}

void key_up(box& dialog, WPARAM key)
{
    if (dialog.ended || key != VK_SPACE || dialog.pressed < 0 || dialog.held_by_mouse)
        return;
    const int index = dialog.pressed;
    release(dialog);
    click(dialog, index);
}

void mouse_down(box& dialog, int x, int y)
{
    if (dialog.ended || dialog.pressed >= 0)
        return;
    const int index = hit(dialog, x, y);
    if (index < 0)
        return;
    set_focus(dialog, index);
    dialog.pressed = index;
    dialog.held_by_mouse = true;
    dialog.looks_pressed = true;
    dialog.changed = true;
}

void mouse_move(box& dialog, int x, int y)
{
    if (dialog.ended || dialog.pressed < 0 || !dialog.held_by_mouse)
        return;
    const bool inside = dialog.controls[dialog.pressed].area.contains(x, y);
    // The press survives leaving the control, only its look changes, so moving back in sinks it
    // again. Comparing first avoids a repaint on every move.
    if (inside != dialog.looks_pressed) {
        dialog.looks_pressed = inside;
        dialog.changed = true;
    }
}

void mouse_up(box& dialog, int x, int y)
{
    if (dialog.ended || dialog.pressed < 0 || !dialog.held_by_mouse)
        return;
    const int index = dialog.pressed;
    // Released before the click, so the procedure never runs with the button still held. Letting
    // go outside the control cancels the click.
    release(dialog);
    if (dialog.controls[index].area.contains(x, y))
        click(dialog, index);
}

void close_request(box& dialog)
{
    if (dialog.ended)
        return;
    // A nonzero answer means the procedure dealt with WM_CLOSE itself. Otherwise closing acts like
    // Escape, unless a Cancel button exists and is disabled.
    if (dialog.procedure(handle_of(dialog), WM_CLOSE, 0, 0))
        return;
    const control* cancel = find(dialog, IDCANCEL);
    if (!cancel || enabled(*cancel))
        escape(dialog);
}

void cancel_mode(box& dialog)
{
    release(dialog);
}

// Only marks the box as ended, after which key, mouse and close input is ignored. The controls and
// the handle stay valid, so a procedure can call this in the middle of a message.
void end(box& dialog, INT_PTR result)
{
    dialog.ended = true;
    dialog.result = result;
}

LRESULT item_message(box& dialog, int id, UINT message, WPARAM wparam, LPARAM)
{
    control* item = find(dialog, id);
    if (!item)
        return 0;
    switch (message) {
    case BM_SETCHECK:
        // Stored as given: no notification is sent, and other radio buttons in the group keep
        // their checks.
        item->check = wparam;
        dialog.changed = true;
        return 0;
    case BM_GETCHECK:
        return static_cast<LRESULT>(item->check);
    default:
        return 0;
    }
}

// Of the insert_after values only HWND_TOPMOST has an effect, and nothing here clears topmost
// again. With SWP_NOMOVE the position and the moved flag stay as they were.
void place(box& dialog, HWND insert_after, int x, int y, UINT flags)
{
    if (!(flags & SWP_NOMOVE)) {
        dialog.x = x;
        dialog.y = y;
        dialog.moved = true;
    }
    if (insert_after == HWND_TOPMOST)
        dialog.topmost = true;
}

} // namespace dialog
