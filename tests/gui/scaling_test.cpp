// The windows on screens of 144 and 192 dpi: every control at its scaled place with its scaled
// font, the picture drawn at its scaled size and hit in picture pixels, and the About window's
// distances and splitter limit scaled.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <map>
#include <string>

#include "app/about.h"
#include "app/view.h"
#include "core/layout/design_scale.h"
#include "core/picture/segment_painter.h"
#include "design_places.h"
#include "platform/list_box.h"
#include "platform/memo.h"
#include "platform/std_controls.h"
#include "running_program.h"
#include "widget_geometry.h"
#include "window_probes.h"

namespace {

// The program started on a screen of the test's resolution, as the desktop's font resolution
// setting tells it.
class AtResolution : public RunningProgram, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    GtkSettings* settings = gtk_settings_get_default();
    g_object_get(settings, "gtk-xft-dpi", &saved_resolution_, nullptr);
    g_object_set(settings, "gtk-xft-dpi", GetParam() * 1024, nullptr);
    RunningProgram::SetUp();
  }
  void TearDown() override {
    RunningProgram::TearDown();
    g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", saved_resolution_, nullptr);
  }

  DesignScale Scale() const { return {96, GetParam()}; }
  int Scaled(int design) const { return Scale().Apply(design); }
  Place ScaledPlace(const Place& design) const { return ::ScaledPlace(design, Scale()); }
  // The first canvas pixel that shows picture pixel `design`.
  int CanvasPixelOf(int design) const {
    int canvas = Scaled(design) - 2;
    while (Scale().DesignPixelAt(canvas) < design) ++canvas;
    return canvas;
  }
  void PressOnPicture(int x, int y) {
    gdk_test_simulate_button(gtk_widget_get_window(view_->Image1->Widget()), x, y, 1,
                             static_cast<GdkModifierType>(0), GDK_BUTTON_PRESS);
    gdk_test_simulate_button(gtk_widget_get_window(view_->Image1->Widget()), x, y, 1,
                             static_cast<GdkModifierType>(0), GDK_BUTTON_RELEASE);
    DrainEvents();
  }

  int saved_resolution_ = -1;
};

TEST_P(AtResolution, EveryControlOfTheWorkingWindowSitsAtItsScaledPlaceWithItsScaledFont) {
  EXPECT_EQ(view_->PixelsPerInch(), GetParam());
  ASSERT_GT(DesignPlaces<TFormView>().size(), 50u);
  DrainEvents();
  ExpectEveryControlAtItsPlace(view_, Scale());

  // The window keeps its scaled client size and cannot be resized.
  int width = 0, height = 0;
  view_->GetClientAllocation(width, height);
  EXPECT_EQ(width, Scaled(671));
  EXPECT_EQ(height, Scaled(310));
  EXPECT_EQ(AllocationOf(view_->Widget()).width, Scaled(671));
  EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(view_->Widget())));
}

TEST_P(AtResolution, PictureIsDrawnAtItsScaledSizeAndPressesHitInPicturePixels) {
  const int width = Scaled(200), height = Scaled(280);
  ASSERT_NE(SegmentBitmap, nullptr);
  EXPECT_EQ(SegmentBitmap->Width(), width);
  EXPECT_EQ(SegmentBitmap->Height(), height);
  Seg.SegmentTable[tpC].Lit = true;
  Tick();
  // What the window shows is the picture of the scaled design, pixel for pixel.
  SegmentPainter design(width, height, GetParam());
  design.DrawSegments(Seg, false);
  cairo_surface_t* shown = view_->Image1->Picture();
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(cairo_image_surface_get_width(shown), width);
  ASSERT_EQ(cairo_image_surface_get_height(shown), height);
  cairo_surface_flush(shown);
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(shown) +
                                                        y * cairo_image_surface_get_stride(shown));
    for (int x = 0; x < width; ++x) {
      const PixelColour pixel = design.PixelAt(x, y);
      const uint32_t expected = uint32_t{pixel.red} << 16 | uint32_t{pixel.green} << 8 | pixel.blue;
      if ((row[x] & 0xFFFFFF) != expected) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);

  // A press where segment B shows, at its scaled place, lights B.
  PressOnPicture(CanvasPixelOf(165), CanvasPixelOf(90));
  EXPECT_TRUE(Seg.SegmentTable[tpB].Lit);
  Seg.SegmentTable[tpC].Lit = false;
  Tick();
  EXPECT_EQ(view_->Label_Code_Result->Caption(), "0x40");

  // The circle rule holds in picture pixels: from DP1's centre (175,239), the offset (11,3)
  // is inside and (12,0) and (10,6) are not; the pointer shape follows the same test.
  struct Case {
    int dx, dy;
    bool hit;
  };
  for (const Case& c : {Case{0, 0, true}, Case{11, 3, true}, Case{9, 7, true}, Case{12, 0, false},
                        Case{10, 6, false}}) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    // Every canvas pixel showing that picture pixel leads back to it.
    for (int y = CanvasPixelOf(239 + c.dy); Scale().DesignPixelAt(y) == 239 + c.dy; ++y) {
      for (int x = CanvasPixelOf(175 + c.dx); Scale().DesignPixelAt(x) == 175 + c.dx; ++x) {
        view_->Image1MouseMove(view_->Image1, 0, x, y);
        EXPECT_EQ(view_->Image1->Cursor(), c.hit ? crHandPoint : crDefault);
        const bool before = Seg.SegmentTable[tpDP1].Lit;
        PressOnPicture(x, y);
        EXPECT_EQ(Seg.SegmentTable[tpDP1].Lit, c.hit ? !before : before);
      }
    }
  }
}

TEST_P(AtResolution, QSwitchCountsKeysAsAt96Dpi) {
  for (int press = 0; press < 2; ++press)
    gdk_test_simulate_key(gtk_widget_get_window(view_->Widget()), -1, -1, GDK_KEY_q,
                          static_cast<GdkModifierType>(0), GDK_KEY_PRESS);
  DrainEvents();
  Tick();
  EXPECT_TRUE(HiddenTextOn);
}

TEST_P(AtResolution, AboutWindowScalesItsDistancesSizesAndSplitterLimit) {
  const std::map<std::string, Place> design = DesignPlaces<TFormAbout>();
  TFormAbout* about = OpenAboutFrom(view_);
  ASSERT_NE(about, nullptr);
  int width = 0, height = 0;
  about->GetClientAllocation(width, height);
  EXPECT_EQ(width, Scaled(480));
  EXPECT_EQ(height, Scaled(320));
  EXPECT_EQ(about->Label_AppName->Font().height_px, Scaled(19));
  EXPECT_EQ(about->Memo1->Font().height_px, Scaled(12));

  const Box name = OnSheet(about->Label_AppName, about->TabSheet1);
  const Box version = OnSheet(about->Label_AppVersion, about->TabSheet1);
  const Box memo = OnSheet(about->Memo1, about->TabSheet1);
  const Box button = OnSheet(about->Button_OK, about->TabSheet1);
  EXPECT_EQ(name.top, Scaled(10));
  EXPECT_EQ(name.height, ScaledPlace(design.at("Label_AppName")).height);
  EXPECT_EQ(version.top, Scaled(37));
  EXPECT_EQ(memo.top, Scaled(64));
  EXPECT_EQ(memo.left, Scaled(50));
  EXPECT_EQ(memo.right_gap, Scaled(50));
  EXPECT_EQ(memo.height, ScaledPlace(design.at("Memo1")).height);
  EXPECT_EQ(button.width, ScaledPlace(design.at("Button_OK")).width);
  EXPECT_EQ(button.height, ScaledPlace(design.at("Button_OK")).height);
  EXPECT_EQ(button.bottom_gap, Scaled(8));

  about->PageControl1->SetPageIndex(1);
  ASSERT_TRUE(WaitFor([&] { return gtk_widget_get_mapped(about->Splitter1->Widget()); }));
  const Box list = OnSheet(about->ListBox1, about->TabSheet3);
  Box splitter = OnSheet(about->Splitter1, about->TabSheet3);
  Box text = OnSheet(about->Memo2, about->TabSheet3);
  EXPECT_EQ(list.left, Scaled(4));
  EXPECT_EQ(list.top, Scaled(4));
  EXPECT_EQ(list.bottom_gap, Scaled(4));
  EXPECT_EQ(list.width, Scaled(100));
  EXPECT_EQ(splitter.left, list.left + list.width);
  EXPECT_EQ(splitter.width, ScaledPlace(design.at("Splitter1")).width);
  EXPECT_EQ(text.left, splitter.left + splitter.width);
  EXPECT_EQ(text.right_gap, Scaled(4));

  // The splitter follows the pointer pixel for pixel but keeps the list at its scaled minimum.
  auto drag = [&](int distance) {
    SendToSplitter(about->Splitter1, GDK_BUTTON_PRESS, 500);
    SendToSplitter(about->Splitter1, GDK_BUTTON_RELEASE, 500 + distance);
    DrainEvents();
  };
  drag(60);
  EXPECT_EQ(OnSheet(about->ListBox1, about->TabSheet3).width, Scaled(100) + 60);
  drag(-1000);
  EXPECT_EQ(OnSheet(about->ListBox1, about->TabSheet3).width, Scaled(100));
  drag(5000);
  text = OnSheet(about->Memo2, about->TabSheet3);
  EXPECT_GE(text.width, Scaled(20));  // the scaled room a splitter leaves, less the gaps
  EXPECT_EQ(text.right_gap, Scaled(4));

  // Back on the first tab the window takes its scaled design size again, and never gets smaller.
  Resize(about, Scaled(480) + 100, Scaled(320) + 80);
  about->PageControl1->SetPageIndex(0);
  EXPECT_TRUE(WaitFor([&] {
    return AllocationOf(about->Widget()).width == Scaled(480) &&
           AllocationOf(about->Widget()).height == Scaled(320);
  }));
  gtk_window_resize(GTK_WINDOW(about->Widget()), Scaled(300), Scaled(200));
  DrainEvents();
  g_usleep(100000);
  DrainEvents();
  EXPECT_EQ(AllocationOf(about->Widget()).width, Scaled(480));
  EXPECT_EQ(AllocationOf(about->Widget()).height, Scaled(320));
}

INSTANTIATE_TEST_SUITE_P(Screens, AtResolution, testing::Values(144, 192),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "dpi";
                         });

}  // namespace
