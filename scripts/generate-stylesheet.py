#!/usr/bin/env python3
"""Writes Kognitra's application style sheet, resources/styles/win_stylesheet.qss.

The sheet is a list of sections, each a list of rules; the colours that
several rules share are named once below. The output is deterministic, so
running the script again reproduces the committed file byte for byte.

    python3 scripts/generate-stylesheet.py [output-file]
"""

import os
import sys

# ---------------------------------------------------------------------------
# Colours shared by several rules

WINDOW = '#f5f4f2'          # window and dialog background
TEXT = '#1f2a37'            # ordinary text
CAPTION_TEXT = '#33465e'    # captions and header sections
TITLE_TEXT = '#4b5563'      # group-box titles, login page labels
SELECTED_TEXT = '#10243c'   # text on a selected row or entry
DISABLED_TEXT = '#9ba3ad'
FIELD_BORDER = '#a9b8cb'    # input fields, lists, combos
HOVER_BORDER = '#6d9bd3'
ACTIVE_BORDER = '#2f6db5'   # focus, pressed buttons
LIGHT_BORDER = '#7aa7dc'    # hovered menu bar and tool buttons
SELECTION = '#3b7fd0'       # selected text in fields
ROW_SELECTION = '#cfe1f7'   # selected rows of tables and trees
ROW_SELECTION_TOP = '#e7f1fc'
ENTRY_BORDER = '#8db3e2'    # selected menu entries and tree rows
POPUP_BORDER = '#8fa5c0'    # menus and combo lists
SEPARATOR = '#d6dce4'
GROUP_FRAME = 'silver'

# The caption's gradient: the shared look of the login page and the dialogs.
CAPTION_STOPS = (('0', '#fafafa'), ('0.4', '#f4f4f4'), ('0.5', '#e7e7e7'), ('1.0', '#fafafa'))
# Hovered menu-bar entries and tool buttons.
HOVER_STOPS = (('0', '#f5faff'), ('0.5', '#e1eefc'), ('1', '#cde2f8'))


def gradient(stops, horizontal=False):
    """A linear gradient from top to bottom (or left to right)."""
    direction = 'x1:0, y1:0, x2:1, y2:0' if horizontal else 'x1:0, y1:0, x2:0, y2:1'
    return 'qlineargradient(%s,\n        %s)' % (
        direction, ', '.join('stop:%s %s' % stop for stop in stops))


def background(stops, horizontal=False):
    return 'background-color: ' + gradient(stops, horizontal)


# ---------------------------------------------------------------------------
# Rules


def selector_lines(selectors, width=93):
    """A selector list, wrapped at width columns."""
    result = []
    line = ''
    for i, selector in enumerate(selectors):
        piece = selector + (',' if i < len(selectors) - 1 else ' {')
        if line and len(line) + 1 + len(piece) > width:
            result.append(line)
            line = piece
        else:
            line = line + ' ' + piece if line else piece
    return '\n'.join(result + [line]) + '\n'


def rule(selectors, *declarations, comment=None):
    """One rule. selectors: one selector text, or a list that is wrapped; a
    comment is a list of lines put above the rule."""
    text = ''
    if comment:
        text += '/* ' + '\n   '.join(comment) + ' */\n'
    text += selectors + ' {\n' if isinstance(selectors, str) else selector_lines(selectors)
    text += ''.join('    %s;\n' % declaration for declaration in declarations)
    return text + '}\n'


def section(title, *rules):
    return '/* %s %s */\n\n' % ('-' * 64, title) + '\n'.join(rules)


HEADER = ('/* Kognitra application style: light grey gradients, blue borders and the\n'
          '   glass push buttons. Widgets with a look of their own are selected by their\n'
          '   object names.\n'
          '   Made by scripts/generate-stylesheet.py: change the script and run it\n'
          '   again rather than editing this file. */\n')

BASE = section(
    'base',
    rule('QMainWindow, QDialog', 'background-color: ' + WINDOW),
    rule('QMainWindow > QWidget#centralWidget', 'background-color: ' + WINDOW),
    rule('QWidget', 'font-family: "Helvetica", "Arial"', 'font-size: 12px', 'color: ' + TEXT),
    rule('QToolTip',
         'background-color: #fdfdf0',
         'color: ' + TEXT,
         'border: 1px solid #7d97b8',
         'border-radius: 3px',
         'padding: 2px 4px'),
)

MENUS = section(
    'menus',
    rule('QMenuBar',
         background((('0', '#fbfbfc'), ('0.5', '#f0f2f5'), ('1', '#e3e7ec'))),
         'border-bottom: 1px solid #b9c4d2',
         'padding: 1px 2px',
         'spacing: 2px'),
    rule('QMenuBar::item',
         'background: transparent',
         'padding: 3px 4px',
         'margin: 1px 0px',
         'border: 1px solid transparent',
         'border-radius: 3px'),
    rule('QMenuBar::item:selected',
         background((('0', '#f5faff'), ('0.5', '#dcebfb'), ('1', '#e6f0fc'))),
         'border: 1px solid ' + LIGHT_BORDER),
    rule('QMenuBar::item:pressed',
         'background-color: #cfe0f4',
         'border: 1px solid ' + ACTIVE_BORDER),
    rule('QMenuBar::item:disabled', 'color: #9aa3ad'),
    rule('QMenu',
         'background-color: #fcfcfd',
         'border: 1px solid ' + POPUP_BORDER,
         'padding: 3px 0px'),
    rule('QMenu::item',
         'padding: 4px 28px 4px 26px',
         'border: 1px solid transparent',
         'margin: 0px 3px'),
    rule('QMenu::item:selected',
         background((('0', '#f2f8ff'), ('1', '#d9e8fa'))),
         'border: 1px solid ' + ENTRY_BORDER,
         'border-radius: 3px',
         'color: ' + SELECTED_TEXT),
    rule('QMenu::item:disabled', 'color: #a3abb5'),
    rule('QMenu::item:disabled:selected',
         'background-color: #f0f1f3',
         'border: 1px solid #d2d6db'),
    rule('QMenu::separator',
         'height: 1px',
         'background-color: ' + SEPARATOR,
         'margin: 4px 8px 4px 26px'),
    rule('QMenu::icon', 'padding-left: 4px'),
)

EDITOR_BUTTONS = ['LeftFontBold_Button', 'LeftFontItalic_Button', 'LeftFontUnderline_Button',
                  'LeftColor_Button', 'leftTextLeft_Button', 'leftTextCenter_Button',
                  'leftTextRight_Button']


def tool_buttons(names, state=''):
    return ['QToolButton#%s%s' % (name, state) for name in names]


BUTTONS = section(
    'buttons',
    rule('QPushButton',
         'border-image: url(:/img/glass_shadow.png)',
         'border: 1px solid transparent',
         'margin: 1px',
         'border-radius: 3px',
         'min-height: 20px',
         'padding: 0px 12px',
         'color: ' + TEXT),
    rule('QPushButton:hover', 'border-image: url(:/img/glass_hover_shadow2.png)'),
    rule('QPushButton:pressed, QPushButton:checked',
         'border-image: url(:/img/glass_press_shadow.png)'),
    rule('QPushButton:disabled',
         'border-image: url(:/img/glass_disabled.png)',
         'color: ' + DISABLED_TEXT),
    rule('QPushButton:focus', 'color: #0f3563'),
    rule('QPushButton#btnHelp',
         'font-size: 15px',
         'font-weight: bold',
         'color: ' + ACTIVE_BORDER,
         'padding: 0px',
         'min-width: 30px',
         'max-width: 32px',
         'min-height: 30px',
         'max-height: 32px'),
    rule('QPushButton#buttonEnde',
         'qproperty-icon: url(:/img/exit.png)',
         'qproperty-iconSize: 18px 18px',
         'padding: 0px',
         'min-width: 30px',
         'max-width: 32px',
         'min-height: 30px',
         'max-height: 32px'),
    rule('QPushButton#buttonBack, QPushButton#buttonLearn, QPushButton#buttonLogOut',
         'font-weight: bold'),
    rule(['QPushButton#btn_%s' % name for name in (
              'playLeftAudio', 'showLeftBild', 'showLeftMindmap', 'playRightAudio',
              'showRightBild', 'showRightMindmap')],
         'padding: 0px 2px',
         comment=["The quiz's media buttons have fixed narrow sizes: little padding, so the",
                  'labels fit.']),
    rule(['QPushButton#' + name for name in (
              'buttonLocateFreeMindPath', 'buttonKognitraProfilePath',
              'buttonLocateAudioPlayerPath', 'stdlecPathSearch')],
         'padding: 0px 2px',
         comment=["The folder and program choosers' \"...\" buttons are at most 30 pixels",
                  'wide.']),
    rule('QPushButton#buttonBack',
         'qproperty-icon: url(:/img/back.png)',
         'qproperty-iconSize: 24px 24px',
         'padding: 0px'),
    rule('QToolButton',
         'background-color: transparent',
         'border: 1px solid transparent',
         'border-radius: 3px',
         'padding: 1px'),
    rule('QToolButton:hover',
         background(HOVER_STOPS),
         'border: 1px solid ' + LIGHT_BORDER),
    rule('QToolButton:pressed, QToolButton:checked',
         background((('0', '#c3d5ea'), ('1', '#e6eef8'))),
         'border: 1px solid ' + ACTIVE_BORDER),
    rule('QToolButton:disabled',
         'background-color: transparent',
         'border: 1px solid transparent'),
    rule(tool_buttons(EDITOR_BUTTONS),
         'min-width: 22px',
         'max-width: 24px',
         'min-height: 21px',
         'max-height: 23px',
         'border: 1px solid #c3ccd8',
         background((('0', '#fdfdfe'), ('0.45', '#eef1f5'), ('0.5', '#e1e6ed'),
                     ('1', '#edf0f4'))),
         comment=['formatting buttons of the card editors']),
    rule(tool_buttons(EDITOR_BUTTONS, ':hover'),
         'border: 1px solid #4f8fd6',
         background((('0', '#f5faff'), ('0.45', '#e1eefc'), ('0.5', '#cde2f8'),
                     ('1', '#e3effc')))),
    rule(tool_buttons([name for name in EDITOR_BUTTONS if name != 'LeftColor_Button'], ':checked')
         + tool_buttons(EDITOR_BUTTONS, ':pressed'),
         'border: 1px solid ' + ACTIVE_BORDER,
         background((('0', '#c3d5ea'), ('0.5', '#d6e4f3'), ('1', '#e6eef8')))),
)

# The program's own forms and views. Rules that only suit their layouts
# select widgets inside them.
FORMS = ['CMXUserLogin', 'CMXUserMenu', 'CMXLearn', 'CMXEditVocableDialog', 'CLearnStatistic',
         'CMXUserCreateMainWindow', 'CMXUserSettingsMainWindow', 'CMXDRSettingsMainWindow',
         'CMXAboutBox', 'OneClickFontChange']

FRAMES = section(
    'frames and captions',
    rule('QLabel#captionlabel',
         background(CAPTION_STOPS),
         'border-bottom: 1px solid #d9dde3',
         'border-top-left-radius: 6px',
         'border-top-right-radius: 6px',
         'font-family: "Helvetica", "Arial"',
         'font-size: 18px',
         'color: ' + CAPTION_TEXT,
         'min-height: 34px'),
    rule('CMXUserLogin', 'background-color: ' + WINDOW),
    rule('CMXUserLogin QGroupBox#groupBox',
         'background-color: #ffffff',
         'border: 1px solid ' + GROUP_FRAME,
         'border-radius: 6px'),
    rule('CMXUserLogin QGroupBox#groupBox QLabel',
         'background-color: transparent',
         'color: ' + TITLE_TEXT),
    rule('CMXUserLogin QLabel#captionlabel',
         background(CAPTION_STOPS),
         'color: ' + CAPTION_TEXT),
    rule('CMXUserLogin QLabel#label_pwrequest',
         'color: #8e241d',
         'font-size: 11px'),
    rule('CMXUserLogin QFrame#line_2', 'color: #e2e6eb'),
    rule([form + ' QGroupBox' for form in FORMS],
         'border: 1px solid ' + GROUP_FRAME,
         'border-radius: 6px',
         'margin-top: 0px',
         comment=["Our forms' frames leave no room for a title above them; a form that",
                  "titles a frame makes room in its own style sheet. Qt's own dialogs",
                  '(printing, page set-up) keep frames that put the title above the content.']),
    rule([form + ' QGroupBox::title' for form in FORMS],
         'subcontrol-origin: margin',
         'subcontrol-position: top left',
         'padding: 0px 4px',
         'color: ' + TITLE_TEXT),
    rule('QFrame[frameShape="4"], QFrame[frameShape="5"]', 'color: ' + SEPARATOR),
)

# Spin boxes have no rule: only Qt's dialogs show them, and a framed spin box
# would need rules for its buttons and arrows as well.
INPUT_FIELDS = section(
    'input fields',
    rule('QLineEdit, QTextEdit, QPlainTextEdit',
         'background-color: #ffffff',
         'border: 1px solid ' + FIELD_BORDER,
         'border-radius: 3px',
         'padding: 2px 4px',
         'selection-background-color: ' + SELECTION,
         'selection-color: #ffffff'),
    rule('QLineEdit', 'min-height: 18px'),
    rule('QLineEdit:hover, QTextEdit:hover, QPlainTextEdit:hover',
         'border: 1px solid ' + HOVER_BORDER),
    rule('QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus',
         'border: 1px solid ' + ACTIVE_BORDER),
    rule('QLineEdit:disabled, QLineEdit:read-only, QTextEdit:disabled',
         'background-color: #f6f9ff',
         'color: #7b8591',
         'border: 1px solid #ccd5e0'),
    rule('QComboBox',
         background((('0', '#ffffff'), ('0.5', '#f4f6f9'), ('1', '#e9edf2'))),
         'border: 1px solid ' + FIELD_BORDER,
         'border-radius: 3px',
         'padding: 2px 6px',
         'min-height: 18px',
         'selection-background-color: ' + SELECTION),
    rule('QComboBox:hover', 'border: 1px solid ' + HOVER_BORDER),
    rule('QComboBox:focus', 'border: 1px solid ' + ACTIVE_BORDER),
    rule('QComboBox:editable', 'background-color: #ffffff'),
    rule('QComboBox:disabled',
         'background-color: #f3f4f6',
         'color: ' + DISABLED_TEXT),
    rule('QComboBox::drop-down',
         'subcontrol-origin: padding',
         'subcontrol-position: top right',
         'width: 18px',
         'border-left: 1px solid #cdd6e1',
         'border-top-right-radius: 3px',
         'border-bottom-right-radius: 3px'),
    rule('QComboBox::down-arrow',
         'image: url(:/img/arrow_down.png)',
         'width: 9px',
         'height: 6px'),
    rule('QComboBox::down-arrow:disabled', 'image: none'),
    rule('QComboBox QAbstractItemView',
         'background-color: #ffffff',
         'border: 1px solid ' + POPUP_BORDER,
         'selection-background-color: #d9e8fa',
         'selection-color: ' + SELECTED_TEXT,
         'outline: 0px'),
    rule('QCheckBox, QRadioButton',
         'spacing: 6px',
         comment=['No background here: Fusion would then leave the indicator\'s box undrawn.']),
    rule('QCheckBox:disabled, QRadioButton:disabled',
         'color: ' + DISABLED_TEXT,
         comment=['The colour rule on QWidget would otherwise keep disabled labels dark.']),
)

SELECTED_ROW = (('0', ROW_SELECTION_TOP), ('1', ROW_SELECTION))

TABLES = section(
    'tables and trees',
    rule('QTableView, QTreeView, QListView',
         'background-color: #ffffff',
         'alternate-background-color: #f4f8fd',
         'border: 1px solid ' + FIELD_BORDER,
         'border-radius: 3px',
         'gridline-color: #e1e6ed',
         'selection-background-color: ' + ROW_SELECTION,
         'selection-color: ' + SELECTED_TEXT,
         'outline: 0px'),
    rule('QTableView:focus, QTreeView:focus, QListView:focus',
         'border: 1px solid ' + ACTIVE_BORDER),
    rule('QTreeView::item, QListView::item',
         'padding: 2px 0px',
         'border: 1px solid transparent'),
    rule('QTreeView::item:hover, QListView::item:hover',
         'background-color: #edf4fc',
         'border: 1px solid #d3e3f6'),
    rule('QTreeView::item:selected, QListView::item:selected',
         background(SELECTED_ROW),
         'border: 1px solid ' + ENTRY_BORDER,
         'color: ' + SELECTED_TEXT),
    rule('QTreeView::item:selected',
         'border: none',
         comment=['A selected row runs on through the branch column as one bar, without a',
                  'frame: a framed row draws the branch column as a box of its own, an empty',
                  'one beside the name or one around the arrow. Rows with children keep',
                  "Fusion's own branch, which draws the arrow on the bar."]),
    rule('QTreeView::branch:selected:!has-children',
         background(SELECTED_ROW),
         'border: none'),
    rule(['QTreeView#treeLections::item:selected',
          'QTreeView#treeLections::branch:selected:!has-children'],
         'background-color: ' + ROW_SELECTION,
         'border: none',
         comment=['The lesson tree paints its rows with a plain item delegate: flat colour.']),
    rule('QTableView::item:selected',
         'background-color: ' + ROW_SELECTION,
         'color: ' + SELECTED_TEXT),
    rule('QHeaderView', 'background-color: transparent'),
    rule('QHeaderView::section',
         background((('0', '#fbfbfc'), ('0.5', '#eef1f5'), ('0.51', '#e4e8ee'),
                     ('1', '#edf0f4'))),
         'color: ' + CAPTION_TEXT,
         'padding: 3px 6px',
         'border: none',
         'border-right: 1px solid #cfd7e2',
         'border-bottom: 1px solid ' + FIELD_BORDER),
    rule('QHeaderView::section:hover',
         background((('0', '#f5faff'), ('0.5', '#e1eefc'), ('1', '#d6e7fa')))),
    rule('QHeaderView::section:checked', 'font-weight: bold'),
    rule('QTableCornerButton::section',
         'background-color: #eef1f5',
         'border: none',
         'border-right: 1px solid #cfd7e2',
         'border-bottom: 1px solid ' + FIELD_BORDER),
)

TABS = section(
    'tabs',
    rule('QTabWidget::pane',
         'border-top: 1px solid #C2C7CB',
         'background-color: #ffffff'),
    rule('QTabWidget::tab-bar', 'left: 5px'),
    rule('QTabBar::tab',
         background((('0', '#E1E1E1'), ('0.4', '#DDDDDD'), ('0.5', '#D8D8D8'),
                     ('1.0', '#D3D3D3'))),
         'border: 1px solid #C4C4C3',
         'border-bottom-color: #C2C7CB',
         'border-top-left-radius: 4px',
         'border-top-right-radius: 4px',
         'min-width: 8ex',
         'padding: 3px 10px',
         'margin-right: 1px'),
    rule('QTabBar::tab:selected, QTabBar::tab:hover', background(CAPTION_STOPS)),
    rule('QTabBar::tab:selected',
         'border-color: #9B9B9B',
         'border-bottom-color: #ffffff'),
    rule('QTabBar::tab:!selected', 'margin-top: 2px'),
)

HANDLE_STOPS = (('0', '#e9eef4'), ('0.5', '#d5dee9'), ('1', '#c9d4e2'))

SCROLLING = section(
    'scroll bars, splitter, progress',
    rule('QScrollBar:vertical',
         'background-color: #f1f3f6',
         'width: 13px',
         'margin: 0px',
         'border-left: 1px solid #dfe4ea'),
    rule('QScrollBar:horizontal',
         'background-color: #f1f3f6',
         'height: 13px',
         'margin: 0px',
         'border-top: 1px solid #dfe4ea'),
    rule('QScrollBar::handle:vertical',
         background(HANDLE_STOPS, horizontal=True),
         'border: 1px solid #9fb1c8',
         'border-radius: 4px',
         'min-height: 24px',
         'margin: 2px 1px'),
    rule('QScrollBar::handle:horizontal',
         background(HANDLE_STOPS),
         'border: 1px solid #9fb1c8',
         'border-radius: 4px',
         'min-width: 24px',
         'margin: 1px 2px'),
    rule('QScrollBar::handle:hover', 'border: 1px solid #4f8fd6'),
    rule('QScrollBar::add-line, QScrollBar::sub-line',
         'width: 0px',
         'height: 0px',
         'border: none',
         'background: none'),
    rule('QScrollBar::add-page, QScrollBar::sub-page', 'background: none'),
    rule('QSplitter::handle:horizontal',
         'image: url(:/img/splitter.gif)',
         'width: 6px'),
    rule('QSplitter::handle:vertical',
         'background-color: #e4e8ee',
         'height: 5px'),
    rule('QProgressBar',
         'background-color: #ffffff',
         'border: 1px solid ' + FIELD_BORDER,
         'border-radius: 3px',
         'text-align: center',
         'color: ' + TEXT,
         'min-height: 14px'),
    rule('QProgressBar::chunk',
         background((('0', '#8fc0f0'), ('0.5', '#4f8fd6'), ('0.51', '#3b7fd0'),
                     ('1', '#5d9ae0'))),
         'border-radius: 2px',
         'margin: 1px'),
)

MESSAGE_BOXES = section(
    'message boxes',
    rule('QMessageBox', 'background-color: ' + WINDOW),
    rule('QMessageBox QLabel',
         'background-color: transparent',
         'color: ' + TEXT),
)


def style_sheet():
    return '\n'.join([HEADER, BASE, MENUS, BUTTONS, FRAMES, INPUT_FIELDS, TABLES, TABS,
                      SCROLLING, MESSAGE_BOXES])


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        root, 'resources', 'styles', 'win_stylesheet.qss')
    with open(target, 'w', encoding='utf-8', newline='\n') as out:
        out.write(style_sheet())


if __name__ == '__main__':
    main()
