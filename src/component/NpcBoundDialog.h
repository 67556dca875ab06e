// A dialog that belongs to the NPC the player talks to: showing it records an anchor cell (the
// talking NPC's cell when that NPC is on the map, else the main player's predicted cell), and
// CheckNpcDialog (the main player's checkAutoCloseUI, after every step) hides it once the player
// stands kNpcDialogCells or more cells away from that cell in x or in y. A dialog never shown,
// hidden or closing is left alone.
//
// A sliding dialog (Slide::FromLeft) comes in from x = -width to (0, 0) in kNpcDialogSlideMs and
// goes out the same way: while it slides out it stays displayed with isclosing set, and at the
// end the main screen closes it (ClosethisDialog), so the next getme() builds a new one; a show
// while it slides out turns it back in. Such a dialog slides only on a change of its visibility
// (a show still takes the anchor anew).
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "component/SingletonDialog.h"
#include "rt/Function.h"

namespace component {

struct NpcDialogCell {
    int x = 0;
    int y = 0;
};
inline constexpr int kNpcDialogCells = 6;
inline constexpr int kNpcDialogSlideMs = 250;
// The main player's predicted cell (none without a main player).
std::optional<NpcDialogCell> npcDialogOwnCell();
// The cell of the NPC of that type id when it is on the map (none for 0), else the main
// player's.
std::optional<NpcDialogCell> npcDialogAnchorCell(int npcId);
// Whether the dialog, shown at cell, is to hide now.
bool npcDialogLeftBehind(const K3Dialog& dialog, const std::optional<NpcDialogCell>& cell);
// The end of a slide out: isclosing cleared and the dialog closed by the main screen (by
// itself without one).
void npcDialogSlidOut(const std::shared_ptr<K3Dialog>& dialog);

template <class T>
class NpcBoundDialog : public SingletonDialog<T> {
public:
    // The NPC it belongs to is on this map.
    static constexpr Lifetime kLifetime = Lifetime::Map;
    enum class Slide { None, FromLeft };

    explicit NpcBoundDialog(std::string layoutName, bool fromLayout = false, Slide slide = Slide::None)
        : SingletonDialog<T>(std::move(layoutName), fromLayout), slide_(slide) {}

    void setVisible(bool value) override {
        // Every show takes the anchor anew, also one that finds the dialog shown already.
        if (value) m_npcCell = npcDialogAnchorCell(anchorNpcId());
        if (slide_ == Slide::None) {
            SingletonDialog<T>::setVisible(value);
            return;
        }
        if (this->isDisposed()) return;
        if (value && this->isclosing) {
            // Shown again while it slides out (the player talked to the NPC again): it turns back
            // from where it is, and the slide out's closing is dropped.
            this->isclosing = false;
            this->moveto(0, 0, kNpcDialogSlideMs);
            return;
        }
        if (value == this->visible() || (!value && this->isclosing)) return;
        if (value) {
            SingletonDialog<T>::setVisible(true);
            this->setX(-this->width());
            this->setY(0);
            this->moveto(0, 0, kNpcDialogSlideMs);
            return;
        }
        SingletonDialog<T>::setVisible(false);
        this->setY(0);
        this->moveto(static_cast<int>(-this->width()), 0, kNpcDialogSlideMs,
                     rt::fn(this, [this] { npcDialogSlidOut(this->template sharedAs<K3Dialog>()); }));
        SingletonDialog<T>::setVisible(true);
        this->isclosing = true;
    }
    void CheckNpcDialog() {
        if (npcDialogLeftBehind(*this, m_npcCell)) this->setVisible(false);
    }
    // The cell recorded when the dialog was last shown.
    const std::optional<NpcDialogCell>& npcCell() const { return m_npcCell; }

protected:
    // The type id of the NPC the dialog belongs to; 0: the player's own cell anchors it.
    virtual int anchorNpcId() const { return 0; }

private:
    Slide slide_;
    std::optional<NpcDialogCell> m_npcCell;
};

}  // namespace component
