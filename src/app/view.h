// The working window: the display picture, the display kind, polarity and pin mapping, and the
// code word; plus the segment model and the picture that live for the whole run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/i18n.h"
#include "core/segments/pin_segments.h"
#include "core/segments/segment_table.h"
#include "platform/image.h"

class TLabel;
class TEdit;
class TRadioButton;
class TCheckBox;
class TButton;
class TPanel;
class TBevel;
class TMainMenu;
class TMenuItem;
class TTimer;
class TIniPropStorage;
class SegmentPainter;

// The segment model the window edits.
extern TSeg Seg;
// The off-screen picture, made when the window is first shown.
extern std::unique_ptr<SegmentPainter> SegmentBitmap;
// Q key-downs since the last refresh tick, and the switch they throw.
extern uint32_t QKeyCount;
extern bool HiddenTextOn;

class TFormView : public TFormi18n {
 public:
  explicit TFormView(TComponent* owner);
  const char* ClassName() const override { return "TFormView"; }

  // Design: frames and picture.
  TBevel* Bevel3;
  TImage* Image1;
  TBevel* Bevel4;
  // Row captions.
  TLabel* Label_SegMentNum;
  TLabel* Label_Configure;
  TLabel* Label_PinMapping;
  TLabel* Label_Labels;
  TLabel* Label_Code;
  // Display kind and polarity.
  TPanel* Panel1;
  TRadioButton* RadioButton_Seg7;
  TRadioButton* RadioButton_Seg8;
  TRadioButton* RadioButton_Seg15;
  TRadioButton* RadioButton_Seg16;
  TRadioButton* RadioButton_Seg17;
  TRadioButton* RadioButton_Seg18;
  TPanel* Panel2;
  TRadioButton* RadioButton_CC;
  TRadioButton* RadioButton_CA;
  // Pin rows.
  TPanel* Panel3;
  TPanel* Panel4;
  TPanel* Panel5;
#define VIEW_DECLARE_PIN(segment, caption, default_pin) \
  TLabel* Label_##segment;                              \
  TEdit* Edit_##segment;
  TAVIK_PIN_SEGMENTS(VIEW_DECLARE_PIN)
#undef VIEW_DECLARE_PIN
  TBevel* Bevel1;
  TBevel* Bevel2;
  // Bottom rows.
  TCheckBox* CheckBox_Labels;
  TButton* Button_ResetSetting;
  TLabel* Label_Code_Result;
  // Menu.
  TMainMenu* MainMenu_File;
  TMenuItem* MenuItem_File;
  TMenuItem* MenuItem_FileLoad;
  TMenuItem* MenuItem_FileSave;
  TMenuItem* Separator1;
  TMenuItem* MenuItem_FileExit;
  TMenuItem* MenuItem_Help;
  TMenuItem* MenuItem_HelpAbout;
  // Non-visual.
  TTimer* Timer_PinMapping;
  TIniPropStorage* IniPropStorage1;

  // Window life.
  void FormCreate(TComponent* sender);
  void FormShow(TComponent* sender);
  void FormClose(TComponent* sender, TCloseAction& action);
  void FormKeyDown(TComponent* sender, uint16_t& key, uint32_t shift);
  void Timer_PinMappingTimer(TComponent* sender);
  void MenuItem_FileExitClick(TComponent* sender);
  void MenuItem_HelpAboutClick(TComponent* sender);
  void MenuItem_FileLoadClick(TComponent* sender);
  void MenuItem_FileSaveClick(TComponent* sender);

  // Picture.
  void CreateSegmentBitmap();
  void DrawSegments();
  void ShowSegmentBitmap();
  void CheckBox_LabelsChange(TComponent* sender);
  bool PointInSegment(int32_t X, int32_t Y, PSegStroke stroke) const;
  void Image1MouseDown(TComponent* sender, TMouseButton button, TShiftState shift, int32_t X,
                       int32_t Y);
  void Image1MouseMove(TComponent* sender, TShiftState shift, int32_t X, int32_t Y);
  void Image1MouseUp(TComponent* sender, TMouseButton button, TShiftState shift, int32_t X,
                     int32_t Y);
  void Image1Click(TComponent* sender);
  // A screen reader toggled a segment (id: its index in the table), as a press on it would.
  void Image1PartToggle(TComponent* sender, int32_t id);
  // Tells screen readers the segments of the picture: names, pins, lit states and boxes.
  void ShowSegmentsToReaders();

  // Code word.
  void UpdateCode();
  void ConfigureUpdate(TComponent* sender);
  void Label_Code_ResultClick(TComponent* sender);
  void Label_Code_ResultMouseEnter(TComponent* sender);
  void Label_Code_ResultMouseLeave(TComponent* sender);

  // Display kind and pins.
  void SegmentSet(TComponent* sender);
  void PinMappingCheck(TComponent* sender);
  void ReadPinMapping();
  void Button_ResetSettingClick(TComponent* sender);
  // Every pin edit gets the catalogue's current default pin.
  void ResetPinsToDefaults();
  void Edit_DP1Change(TComponent* sender);

 private:
  void CreateDesign();
  void BindEvents();

  // The picture version last handed to the picture control.
  uint64_t shown_picture_version_ = 0;
};

// One of the window's controls, as the design tables name it: `view.*member` is the control.
// (A declaration through this name also reads the same to every clang-format version.)
template <typename Control>
using TFormViewMember = Control* TFormView::*;

// Fills the segment table from the built-in geometry and the catalogue's current names.
void InitSegmentTable();

// Copies the catalogue's current texts into the window's captions and default pins.
void UpdateViewCaptions(TFormView& view);
