// The tab control over GtkNotebook; its sheets are design containers that place their
// children again after every allocation.
#include "platform/page_control.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/toolkit_layout.h"

namespace {

// Moves a child to its place. Only a real change touches the widget: every change makes the
// toolkit lay the window out again, and an unchanged place must end that round.
void MoveTo(TControl* child, const LayoutRect& rect) {
  // A window made very small squeezes children to a pixel rather than to nothing.
  const int width = std::max(1, rect.width), height = std::max(1, rect.height);
  if (child->Left() == rect.left && child->Top() == rect.top && child->Width() == width &&
      child->Height() == height)
    return;
  child->SetBounds(rect.left, rect.top, width, height);
}

void SetLeftToRight(GtkWidget* widget, gpointer) {
  gtk_widget_set_direction(widget, GTK_TEXT_DIR_LTR);
  if (GTK_IS_CONTAINER(widget))
    gtk_container_forall(GTK_CONTAINER(widget), &SetLeftToRight, nullptr);
}

}  // namespace

// ---- TTabSheet ----------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* owner, std::string_view name, TPageControl* page_control)
    : TWinControl(owner, name, NewDesignContainer(), nullptr), page_control_(page_control) {
  // The children follow the sheet's size, so the sheet asks for no size of its own: the
  // window's design decides how large it starts, and it may shrink back to that.
  AskNoSizeOfItsOwn(Widget());
  // The rules move the children they know about for the sheet's new size.
  ConnectLayOut(Widget(), G_CALLBACK(+[](GtkWidget*, GtkAllocation* allocation, TTabSheet* self) {
                  self->LayOut(allocation->width, allocation->height);
                }),
                this);
  gtk_widget_show(Widget());
  page_control_->AddPage(this);
}

TTabSheet::~TTabSheet() {
  if (page_control_ != nullptr) page_control_->RemovePage(this);
}

int TTabSheet::PageIndex() const {
  if (page_control_ == nullptr) return -1;
  return gtk_notebook_page_num(GTK_NOTEBOOK(page_control_->Widget()), Widget());
}

GtkWidget* TTabSheet::TextWidget() const {
  // Not yet added, or taken out already: no tab to ask (GTK 3 complains when asked).
  if (PageIndex() < 0) return nullptr;
  return gtk_notebook_get_tab_label(GTK_NOTEBOOK(page_control_->Widget()), Widget());
}

void TTabSheet::ApplyCaption() {
  if (GtkWidget* label = TextWidget(); label != nullptr && GTK_IS_LABEL(label))
    gtk_label_set_text(GTK_LABEL(label), Caption().c_str());
}

void TTabSheet::Place(TControl* child, const TPlacement& placement) {
  for (Rule& rule : rules_) {
    if (rule.child == child) {
      rule.placement = placement;
      gtk_widget_queue_resize(Widget());
      return;
    }
  }
  rules_.push_back({child, placement});
  gtk_widget_queue_resize(Widget());
}

void TTabSheet::ChangeScale(const DesignScale& scale) {
  TWinControl::ChangeScale(scale);
  for (Rule& rule : rules_) {
    TBorderSpacing& spacing = rule.placement.spacing;
    spacing = {scale.Apply(spacing.left), scale.Apply(spacing.top), scale.Apply(spacing.right),
               scale.Apply(spacing.bottom)};
    rule.placement.min_width = scale.Apply(rule.placement.min_width);
  }
  room_left_by_splitter_ = scale.Apply(room_left_by_splitter_);
  gtk_widget_queue_resize(Widget());
}

const TPlacement* TTabSheet::PlacementOf(const TControl* child) const {
  for (const Rule& rule : rules_)
    if (rule.child == child) return &rule.placement;
  return nullptr;
}

std::vector<LayoutChild> TTabSheet::LayoutChildren() const {
  std::vector<LayoutChild> children;
  for (const TControl* child : Controls()) {
    const TPlacement* placement = PlacementOf(child);
    children.push_back({placement != nullptr ? std::optional(*placement) : std::nullopt,
                        child->Visible(), child->Width(), child->Height()});
  }
  return children;
}

TControl* TTabSheet::DockedBefore(const TControl* control) const {
  const auto found = std::find(Controls().begin(), Controls().end(), control);
  if (found == Controls().end()) return nullptr;
  const std::optional<std::size_t> before =
      ::DockedBefore(LayoutChildren(), static_cast<std::size_t>(found - Controls().begin()));
  return before ? Controls()[*before] : nullptr;
}

void TTabSheet::SetDockedWidth(TControl* child, int width) {
  const auto found = std::find(Controls().begin(), Controls().end(), child);
  if (found == Controls().end()) return;
  GtkAllocation allocation;
  gtk_widget_get_allocation(Widget(), &allocation);
  const std::optional<int> allowed =
      DockedWidthWithin(LayoutChildren(), static_cast<std::size_t>(found - Controls().begin()),
                        width, allocation.width, room_left_by_splitter_);
  if (!allowed || *allowed == child->Width()) return;
  child->SetBounds(child->Left(), child->Top(), *allowed, child->Height());
}

void TTabSheet::LayOut(int width, int height) {
  // Rules of children that have gone since are dropped; only current children are placed.
  std::erase_if(rules_, [this](const Rule& rule) {
    return std::find(Controls().begin(), Controls().end(), rule.child) == Controls().end();
  });
  const std::vector<std::optional<LayoutRect>> places =
      LayOutChildren(LayoutChildren(), width, height);
  for (std::size_t i = 0; i < places.size(); ++i)
    if (places[i]) MoveTo(Controls()[i], *places[i]);
}

// ---- TPageControl -------------------------------------------------------------------------

TPageControl::TPageControl(TComponent* owner, std::string_view name)
    : TWinControl(owner, name, gtk_notebook_new(), nullptr) {
  g_signal_connect_after(Widget(), "switch-page", G_CALLBACK(&TPageControl::OnSwitchPage), this);
}

TPageControl::~TPageControl() {
  for (TTabSheet* sheet : pages_) sheet->page_control_ = nullptr;
  StopFillingParent();
}

void TPageControl::StopFillingParent() {
  if (filled_parent_ == nullptr) return;
  g_signal_handlers_disconnect_by_data(filled_parent_, this);
  g_object_remove_weak_pointer(G_OBJECT(filled_parent_),
                               reinterpret_cast<gpointer*>(&filled_parent_));
  filled_parent_ = nullptr;
}

void TPageControl::SetAlign(TAlign align) {
  StopFillingParent();
  GtkWidget* parent = gtk_widget_get_parent(Widget());
  if (align != alClient || parent == nullptr) return;
  filled_parent_ = parent;
  // The parent goes after this control; the weak pointer only guards against the unexpected.
  g_object_add_weak_pointer(G_OBJECT(filled_parent_), reinterpret_cast<gpointer*>(&filled_parent_));
  // The parent keeps asking for its own design size, so following its size never stops it from
  // shrinking back.
  ConnectLayOut(filled_parent_,
                G_CALLBACK(+[](GtkWidget*, GtkAllocation* allocation, TPageControl* self) {
                  MoveTo(self, {0, 0, allocation->width, allocation->height});
                }),
                this);
  gtk_widget_queue_resize(filled_parent_);
}

void TPageControl::AddPage(TTabSheet* sheet) {
  changing_pages_ = true;
  gtk_notebook_append_page(GTK_NOTEBOOK(Widget()), sheet->Widget(), gtk_label_new(""));
  changing_pages_ = false;
  pages_.push_back(sheet);
}

void TPageControl::RemovePage(TTabSheet* sheet) {
  std::erase(pages_, sheet);
  const int index = gtk_notebook_page_num(GTK_NOTEBOOK(Widget()), sheet->Widget());
  if (index < 0) return;
  changing_pages_ = true;
  // A screen reader is told of the page after it has gone and asks for its tab, which GTK 3
  // then complains it does not have; with the tabs hidden for the moment nobody asks.
  const bool show_tabs = gtk_notebook_get_show_tabs(GTK_NOTEBOOK(Widget()));
  gtk_notebook_set_show_tabs(GTK_NOTEBOOK(Widget()), FALSE);
  gtk_notebook_remove_page(GTK_NOTEBOOK(Widget()), index);
  gtk_notebook_set_show_tabs(GTK_NOTEBOOK(Widget()), show_tabs);
  changing_pages_ = false;
}

int TPageControl::PageIndex() const {
  return gtk_notebook_get_current_page(GTK_NOTEBOOK(Widget()));
}

void TPageControl::SetPageIndex(int index) {
  gtk_notebook_set_current_page(GTK_NOTEBOOK(Widget()), index);
}

TTabSheet* TPageControl::ActivePage() const {
  const int index = PageIndex();
  return index >= 0 && index < PageCount() ? pages_[index] : nullptr;
}

void TPageControl::KeepLeftToRight() { SetLeftToRight(Widget(), nullptr); }

void TPageControl::Invalidate() { gtk_widget_queue_draw(Widget()); }

void TPageControl::OnSwitchPage(GtkWidget*, void*, unsigned index, TPageControl* self) {
  if (self->changing_pages_ || index >= self->pages_.size()) return;
  // The sheet shows first, then the control reports the change, in the order a click runs.
  if (TTabSheet* sheet = self->pages_[index]; sheet->OnShow) sheet->OnShow(sheet);
  if (self->OnChange) self->OnChange(self);
}
