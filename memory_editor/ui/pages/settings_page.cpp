/*
 * Shows the editor's settings and the hotkey table, and reports user changes through signals
 * instead of acting on them itself. The constructor takes the starting values from the settings,
 * then lays out and connects the widgets. setHotkeyRows must fill the table before hotkeys can
 * return bindings or refused keys can be marked. Row numbers link the stored rows, the key editors
 * and the refusal flags, so all three must keep the same order.
 */
#include "memory_editor/ui/pages/settings_page.hpp"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QVBoxLayout>

#include "common/text/codecs.hpp"
#include "memory_editor/core/session/memory_editor_settings_file.hpp"
#include "ui/grid_cells.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw::memory_pages {

namespace {

// The tool tip of a keys cell whose keys could not be grabbed.
constexpr const char* kRefusedHotkey = "热键被占用或无法注册";
// The sheet is set on the key editor, and the selector reaches the line edit inside it.
constexpr const char* kRefusedHotkeyStyle = "QLineEdit { background-color: #f6c6c6; }";

}  // namespace

SettingsPage::SettingsPage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context),
      playSounds(Named<QCheckBox>(this, "古剑贰全局设置选择框1")),
      watchHotkeys(Named<QCheckBox>(this, "古剑贰全局设置选择框2")),
      popups(Named<QCheckBox>(this, "古剑贰全局设置选择框3")),
      outputItemCodes(Named<QCheckBox>(this, "古剑贰全局设置选择框4")),
      builtInNames(Named<QCheckBox>(this, "古剑贰全局设置选择框5")),
      categoryLabels(Named<QCheckBox>(this, "古剑贰全局设置选择框7")),
      simplified(Named<QRadioButton>(this, "古剑贰内码单选框1")),
      traditional(Named<QRadioButton>(this, "古剑贰内码单选框2")),
      textReadLength(Named<QLineEdit>(this, "古剑贰全局设置编辑框1")),
      utf8Input(Named<QLineEdit>(this, "古剑贰全局设置编辑框3")),
      utf8Output(Named<QLineEdit>(this, "古剑贰全局设置编辑框4")),
      lockPeriod(Named<QSpinBox>(this, "古剑贰锁定周期编辑框1")),
      runGame(Named<QPushButton>(this, "古剑贰密保超级按钮4")),
      hotkeyGrid(Named<QTableWidget>(this, "古剑贰热键高级表格1")) {
    const MemoryEditorSettings& designed = settings();
    playSounds->setChecked(designed.playSounds);
    watchHotkeys->setChecked(designed.watchHotkeys);
    popups->setChecked(designed.popups);
    outputItemCodes->setChecked(designed.outputItemCodes);
    builtInNames->setChecked(designed.builtInNames);
    categoryLabels->setChecked(designed.categoryLabels);
    simplified->setChecked(true);
    textReadLength->setText(QString::number(designed.textReadLength));
    // The range must come before the value, because a spin box limits each value to its current
    // range, which ends at 99 by default.
    lockPeriod->setRange(kShortestLockPeriodMs, kLongestLockPeriodMs);
    lockPeriod->setSingleStep(100);
    lockPeriod->setValue(kDefaultLockPeriodMs);
    lockPeriod->setSuffix(" ms");

    auto* options = Named<QGroupBox>(this, "古剑贰全局设置分组框1");
    auto* optionsLayout = new QVBoxLayout(options);
    for (QWidget* box : std::initializer_list<QWidget*>{
             playSounds, watchHotkeys, popups, outputItemCodes, builtInNames, categoryLabels}) {
        optionsLayout->addWidget(box);
    }
    auto* scripts = Named<QGroupBox>(this, "古剑贰内码分组框1");
    auto* scriptLayout = new QHBoxLayout(scripts);
    // Adding both buttons to this layout makes them children of the same group box, and radio
    // buttons with one parent exclude each other.
    scriptLayout->addWidget(simplified);
    scriptLayout->addWidget(traditional);
    optionsLayout->addWidget(scripts);

    auto* values = new QFormLayout;
    values->addRow(Named<QLabel>(this, "古剑贰全局设置标签1"), textReadLength);
    values->addRow(Named<QLabel>(this, "古剑贰全局设置标签3"), utf8Input);
    values->addRow(Named<QLabel>(this, "古剑贰全局设置标签4"), utf8Output);
    values->addRow(Named<QLabel>(this, "古剑贰锁定周期标签1"), lockPeriod);
    utf8Output->setReadOnly(true);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(options);
    left->addWidget(runGame);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(values);
    right->addWidget(hotkeyGrid, 1);
    hotkeyGrid->setColumnCount(2);
    hotkeyGrid->verticalHeader()->hide();
    hotkeyGrid->horizontalHeader()->setStretchLastSection(true);
    headers(hotkeyGrid, {"锁定", "热键"});
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    captions({{"古剑贰全局设置选择框1", "播放提示音乐"},
              {"古剑贰全局设置选择框2", "监视游戏热键"},
              {"古剑贰全局设置选择框3", "弹出提示窗口"},
              {"古剑贰全局设置选择框4", "输出物品代码"},
              {"古剑贰全局设置选择框5", "显示内置名称"},
              {"古剑贰全局设置选择框7", "显示分类名称"},
              {"古剑贰内码单选框1", "简体"},
              {"古剑贰内码单选框2", "繁体"},
              {"古剑贰全局设置分组框1", "全局设置"},
              {"古剑贰内码分组框1", "显示内码"},
              {"古剑贰全局设置标签1", "文本读取长度"},
              {"古剑贰全局设置标签3", "UTF-8文本"},
              {"古剑贰全局设置标签4", "转换结果"},
              {"古剑贰锁定周期标签1", "锁定周期"},
              {"古剑贰密保超级按钮4", "F3=运行古剑奇谭贰"}});

    // The clicked signal comes from the user and not from setChecked, so loading values into these
    // boxes does not report a change.
    for (QCheckBox* kept : {playSounds, watchHotkeys, popups, outputItemCodes}) {
        connect(kept, &QCheckBox::clicked, this, &SettingsPage::keptClicked);
    }
    // Category labels need the built-in names, so ticking this box ticks the other one too. That
    // setChecked emits no clicked signal, so namesClicked goes out once.
    connect(categoryLabels, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked) {
            builtInNames->setChecked(true);
        }
        Q_EMIT namesClicked(true);
    });
    connect(builtInNames, &QCheckBox::clicked, this, [this](bool ticked) {
        // Must be read before the labels are cleared below. If both boxes were on and the names
        // are switched off, the signal carries true; ticking the names carries false.
        const bool labelsWereOn = categoryLabels->isChecked();
        if (!ticked) {
            categoryLabels->setChecked(false);
        }
        Q_EMIT namesClicked(labelsWereOn && !ticked);
    });
    connect(simplified, &QRadioButton::clicked, this, &SettingsPage::scriptClicked);
    connect(traditional, &QRadioButton::clicked, this, &SettingsPage::scriptClicked);
    // "UTF-8 pad": the typed text's code-page bytes read as UTF-8 up to the first zero
    // character, as the game's texts are read.
    connect(utf8Input, &QLineEdit::textChanged, this, [this](const QString& typed) {
        std::string bytes = QStringToGbk(typed);
        // With no zero character find returns npos, so min keeps the full size. For four bytes
        // with a zero at index 2, the first two remain.
        bytes.resize(std::min(bytes.size(), bytes.find('\0')));
        utf8Output->setText(GbkToQString(Utf8ToGbk(bytes)));
    });
}

// Rebuilds the table with one key editor per lock, filled from the binding that KeysOf finds for
// it. The rows are stored first because the captions and hotkeys() look them up by row number.
void SettingsPage::setHotkeyRows(std::vector<HotkeyRow> rows,
                                 const std::vector<HotkeyBinding>& keys) {
    m_hotkeyRows = std::move(rows);
    hotkeyGrid->setRowCount(static_cast<int>(m_hotkeyRows.size()));
    for (int row = 0; row < hotkeyGrid->rowCount(); ++row) {
        const std::string& lock = m_hotkeyRows[static_cast<std::size_t>(row)].lock;
        auto* editor = Named<QKeySequenceEdit>(
            hotkeyGrid, QString::fromUtf8("古剑贰热键编辑框%1").arg(row + 1));
        editor->setClearButtonEnabled(true);
        // Set before the signals are connected, so loading saved keys is not reported as an edit.
        editor->setKeySequence(QKeySequence::fromString(QString::fromStdString(KeysOf(keys, lock)),
                                                        QKeySequence::PortableText));
        connect(editor, &QKeySequenceEdit::editingFinished, this, &SettingsPage::hotkeysEdited);
        connect(editor, &QKeySequenceEdit::keySequenceChanged, this,
                [this, editor](const QKeySequence& keys) {
                    if (keys.isEmpty()) {  // the clear button
                        Q_EMIT hotkeysEdited();
                    } else if (keys.count() > 1) {  // one combination per lock
                        // Keeps the first combination, so Ctrl+A followed by Ctrl+B becomes
                        // Ctrl+A. This raises the signal again with a count of one, which matches
                        // neither branch, so it stops there.
                        editor->setKeySequence(QKeySequence(keys[0]));
                    }
                });
        hotkeyGrid->setCellWidget(row, 1, editor);
    }
    showLockCaptions();
}

// Returns one binding per row in table order, including rows without keys, whose text is empty.
// Positions in the result therefore match the table rows.
std::vector<HotkeyBinding> SettingsPage::hotkeys() const {
    std::vector<HotkeyBinding> keys;
    for (int row = 0; row < hotkeyGrid->rowCount(); ++row) {
        const auto* editor = qobject_cast<QKeySequenceEdit*>(hotkeyGrid->cellWidget(row, 1));
        keys.push_back(
            {m_hotkeyRows[static_cast<std::size_t>(row)].lock,
             editor ? editor->keySequence().toString(QKeySequence::PortableText).toStdString()
                    : std::string()});
    }
    return keys;
}

// Names each row after the text of its lock's check box, and falls back to the lock's own name
// when there is no box or its text is empty. It can run again when those texts change, since each
// call replaces the items.
void SettingsPage::showLockCaptions() {
    for (int row = 0; row < hotkeyGrid->rowCount(); ++row) {
        const HotkeyRow& lock = m_hotkeyRows[static_cast<std::size_t>(row)];
        const QString caption = lock.box && !lock.box->text().isEmpty()
                                    ? lock.box->text()
                                    : QString::fromStdString(lock.lock);
        hotkeyGrid->setItem(row, 0, GridCell(caption));
    }
}

void SettingsPage::markRefusedHotkeys(std::vector<bool> refused) {
    // The flags are kept so that applyOwnTexts can show the marks again with a newly fetched tool
    // tip text.
    m_refusedHotkeys = std::move(refused);
    showHotkeyMarks();
}

void SettingsPage::applyOwnTexts() {
    showHotkeyMarks();
}

void SettingsPage::showHotkeyMarks() {
    for (int row = 0; row < hotkeyGrid->rowCount(); ++row) {
        QWidget* keys = hotkeyGrid->cellWidget(row, 1);
        if (keys == nullptr) {
            continue;
        }
        const auto position = static_cast<std::size_t>(row);
        // Rows beyond the end of the flags count as accepted: with five rows and three flags, rows
        // 3 and 4 stay unmarked.
        const bool refused = position < m_refusedHotkeys.size() && m_refusedHotkeys[position];
        // An accepted row gets an empty tip and style, which removes a mark left by an earlier
        // refusal.
        keys->setToolTip(refused ? text(kRefusedHotkey) : QString());
        keys->setStyleSheet(refused ? QString::fromUtf8(kRefusedHotkeyStyle) : QString());
    }
}

}  // namespace tw::memory_pages
