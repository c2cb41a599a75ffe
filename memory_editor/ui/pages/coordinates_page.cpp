/*
 * Builds the coordinates page and keeps its boxes, bars, labels and list in step with the
 * Coordinates family in core(). The constructor creates the numbered buttons and boxes first,
 * because the build methods only look them up and place them. Button commands, except the reload
 * of saved records, go through run(), which changes the family and then redraws with refresh().
 * Typing, the bars and the two lock timers have connections of their own. The family's texts are
 * GBK, so they are converted on the way in and out. The bars and the list are redrawn with their
 * signals blocked.
 */
#include "memory_editor/ui/pages/coordinates_page.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "common/file_io.hpp"
#include "common/text/codecs.hpp"
#include "memory_editor/ui/pages/gbk_boxes.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw::memory_pages {

namespace {

QString ControlName(const char* prefix, int number) {
    return QString::fromUtf8(prefix) + QString::number(number);
}

// Finds a button by its object name. findChild searches all levels below the page, so this still
// works after a layout has moved the button into a group box. The constructor must have created
// the button first, or the result is null.
QPushButton* Button(QWidget* page, int number) {
    return page->findChild<QPushButton*>(ControlName("古剑贰坐标超级按钮", number));
}

// The range starts at 0, and QSlider clamps to it whatever position refresh() sets later.
QSlider* Bar(QWidget* parent, const char* name, int maximum) {
    auto* bar = Named<QSlider>(parent, name);
    bar->setOrientation(Qt::Horizontal);
    bar->setRange(0, maximum);
    return bar;
}

}  // namespace

// Compares the number of party characters before and after the command and emits edited() only if
// it changed. The count must be taken first, since the command itself may fill the selector.
// refresh() comes before the signal, so this page already shows the result when others react.
template <typename Command>
void CoordinatesPage::run(Command command) {
    // Finding the position may read the party selector afresh: the other pages show it.
    const std::size_t party = core().partyLists.Characters().size();
    command(core().coordinates);
    refresh();
    if (core().partyLists.Characters().size() != party) {
        Q_EMIT edited();
    }
}

// The command is copied into the connected lambda, so an axis number it captured stays valid for
// as long as the connection lives.
template <typename Command>
void CoordinatesPage::onClick(int button, Command command) {
    connect(Button(this, button), &QPushButton::clicked, this, [this, command] { run(command); });
}

CoordinatesPage::CoordinatesPage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context) {
    // This loop and the next must run before the build methods, which place these widgets through
    // Button() and m_boxes and would otherwise get null pointers.
    for (int i = 1; i <= 13; ++i) {
        Named<QPushButton>(this, ControlName("古剑贰坐标超级按钮", i));
    }
    for (int i = 1; i <= 10; ++i) {
        // Box numbers start at 1 and array indexes at 0, so box 10, the description, is
        // m_boxes[9].
        m_boxes[static_cast<std::size_t>(i - 1)] =
            Named<QLineEdit>(this, ControlName("古剑贰坐标编辑框", i));
    }
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(buildPosition());
    left->addWidget(buildMapAndWalk());
    left->addStretch(1);
    layout->addLayout(left, 3);
    layout->addWidget(buildList(), 2);

    CoordinateBoxes& boxes = core().coordinates.boxes;
    // The step boxes are kept by the settings file (the window sets them by name), the
    // backup and description boxes are read by the commands: all hold parameters.
    const std::array<std::string*, 7> kept = {&boxes.stepX,      &boxes.stepY,   &boxes.stepZ,
                                              &boxes.backupX,    &boxes.backupY, &boxes.backupZ,
                                              &boxes.description};
    // Box numbers matching the fields above, entry by entry: backupX goes with box 7, which is
    // m_boxes[6]. Boxes 4 to 6 are left out because they hold the position and are connected
    // separately below.
    const std::array<int, 7> keptBoxes = {1, 2, 3, 7, 8, 9, 10};
    // Set before the loop, so that the description box starts with this text.
    boxes.description = Utf8ToGbk("坐标描述");
    for (std::size_t i = 0; i < kept.size(); ++i) {
        QLineEdit* box = m_boxes[static_cast<std::size_t>(keptBoxes[i] - 1)];
        ShowGbk(box, *kept[i]);
        KeepInField(box, *kept[i]);
    }
    // The x, y, z boxes write to the game when typed into.
    const std::array<std::string*, 3> position = {&boxes.x, &boxes.y, &boxes.z};
    // The box of axis k is at index k + 2: x at 3, y at 4, z at 5. textEdited fires for typing but
    // not for setText(), so a position that is merely shown this way is not written back.
    for (int k = 1; k <= 3; ++k) {
        std::string* field = position[static_cast<std::size_t>(k - 1)];
        connect(m_boxes[static_cast<std::size_t>(k + 2)], &QLineEdit::textEdited, this,
                [this, field, k](const QString& typed) {
                    *field = QStringToGbk(typed);
                    // The typed text must be in the field before this call, which passes only the
                    // axis number.
                    core().coordinates.CoordinateBoxEdited(k);
                });
    }
    bindButtons();

    captions({{"古剑贰坐标超级按钮1", "右"},
              {"古剑贰坐标超级按钮2", "左"},
              {"古剑贰坐标超级按钮3", "远"},
              {"古剑贰坐标超级按钮4", "近"},
              {"古剑贰坐标超级按钮5", "上"},
              {"古剑贰坐标超级按钮6", "下"},
              {"古剑贰坐标超级按钮7", "重新读取外置坐标"},
              {"古剑贰坐标超级按钮8", "备份当前坐标"},
              {"古剑贰坐标超级按钮9", "还原备份坐标"},
              {"古剑贰坐标超级按钮10", "刷新当前坐标"},
              {"古剑贰坐标超级按钮11", "上一坐标"},
              {"古剑贰坐标超级按钮12", "下一坐标"},
              {"古剑贰坐标超级按钮13", "记录当前坐标"},
              {"古剑贰坐标选择框1", "自动刷新坐标"},
              {"古剑贰坐标选择框2", "匹配场景"},
              {"古剑贰坐标标签2", "行走频率"},
              {"古剑贰坐标标签3", "镜头反转"}});
}

QWidget* CoordinatesPage::buildPosition() {
    auto* group = Named<QGroupBox>(this, "古剑贰坐标分组框1");
    auto* grid = new QGridLayout(group);
    // Per axis: its box, the minus and plus buttons, its step box.
    const std::array<const char*, 3> axes = {"X", "Y", "Z"};
    // For k = 0 the row takes box 4, buttons 2 (minus) and 1 (plus) and step box 1; for k = 2 it
    // takes box 6, buttons 6 and 5 and step box 3. bindButtons() relies on the same pairing, so
    // the two must change together.
    for (int k = 0; k < 3; ++k) {
        auto* axis = new QLabel(QString::fromUtf8(axes[static_cast<std::size_t>(k)]), group);
        grid->addWidget(axis, k, 0);
        grid->addWidget(m_boxes[static_cast<std::size_t>(k + 3)], k, 1);
        grid->addWidget(Button(this, 2 * k + 2), k, 2);
        grid->addWidget(Button(this, 2 * k + 1), k, 3);
        grid->addWidget(m_boxes[static_cast<std::size_t>(k)], k, 4);
        m_boxes[static_cast<std::size_t>(k)]->setMaximumWidth(60);
    }
    auto* autoRefresh = Named<QCheckBox>(this, "古剑贰坐标选择框1");
    grid->addWidget(Button(this, 10), 3, 1);
    grid->addWidget(autoRefresh, 3, 2, 1, 3);
    // The backup: its x, y, z boxes side by side above its two buttons.
    auto* backup = new QHBoxLayout;
    for (int k = 0; k < 3; ++k) {
        backup->addWidget(m_boxes[static_cast<std::size_t>(k + 6)]);
    }
    grid->addLayout(backup, 4, 1, 1, 4);
    grid->addWidget(Button(this, 8), 5, 1);
    grid->addWidget(Button(this, 9), 5, 2, 1, 2);
    grid->setColumnStretch(1, 1);

    Coordinates& coordinates = core().coordinates;
    // The lock must be bound first, because the next statement looks for the timer by this name
    // below the check box. Qt calls slots in the order of their connection, so refresh() runs
    // after whatever was connected to the timeout during the binding.
    locks().bind(autoRefresh, coordinates.RefreshLock(), "古剑贰坐标时钟1");
    // A tick changed the boxes: show them after the lock's rule ran.
    connect(autoRefresh->findChild<QTimer*>(QString::fromUtf8("古剑贰坐标时钟1")), &QTimer::timeout,
            this, &CoordinatesPage::refresh);
    return group;
}

QWidget* CoordinatesPage::buildMapAndWalk() {
    auto* group = Named<QGroupBox>(this, "古剑贰坐标分组框2");
    auto* grid = new QGridLayout(group);
    m_mapName = Named<QLabel>(this, "古剑贰坐标透明标签1");
    m_mapCode = Named<QLabel>(this, "古剑贰坐标透明标签2");
    auto* mapFollow = Named<QCheckBox>(this, "古剑贰坐标选择框2");
    grid->addWidget(m_mapName, 0, 0, 1, 2);
    grid->addWidget(m_mapCode, 1, 0);
    grid->addWidget(mapFollow, 1, 1);

    m_walkSpeedLabel = Named<QLabel>(this, "古剑贰坐标标签1");
    m_walkSpeed = Bar(this, "古剑贰多功能条1", kWalkSpeedBarMax);
    m_walkFrequency = Bar(this, "古剑贰多功能条2", kWalkFrequencyBarMax);
    // The camera bar is shown as designed; it has no behaviour.
    QSlider* camera = Bar(this, "古剑贰多功能条3", kWalkSpeedBarMax);
    grid->addWidget(m_walkSpeedLabel, 2, 0);
    grid->addWidget(m_walkSpeed, 2, 1);
    grid->addWidget(Named<QLabel>(this, "古剑贰坐标标签2"), 3, 0);
    grid->addWidget(m_walkFrequency, 3, 1);
    grid->addWidget(Named<QLabel>(this, "古剑贰坐标标签3"), 4, 0);
    grid->addWidget(camera, 4, 1);
    grid->setColumnStretch(1, 1);

    Coordinates& coordinates = core().coordinates;
    // valueChanged also fires when code moves the bar, which is why refresh() blocks it. The label
    // is redrawn at once, since no refresh() follows a move of the bar.
    connect(m_walkSpeed, &QSlider::valueChanged, this, [this](int position) {
        core().coordinates.WalkSpeedBarChanged(position);
        showLabels();
    });
    connect(m_walkFrequency, &QSlider::valueChanged, this,
            [this](int position) { core().coordinates.WalkFrequencyBarChanged(position); });

    locks().bind(mapFollow, coordinates.MapFollowLock(), "古剑贰坐标时钟2");
    connect(mapFollow->findChild<QTimer*>(QString::fromUtf8("古剑贰坐标时钟2")), &QTimer::timeout,
            this, [this] {
                // Once a tick has come while attached, the flag stays set. It is updated before
                // refresh(), so this same tick already replaces the placeholder.
                m_mapCodeSet = m_mapCodeSet || attached();
                refresh();
            });
    // Map following switched off lists every place again (the window stores the file).
    connect(&locks(), &LockTimers::toggled, this, [this](Lock& lock) {
        Coordinates& family = core().coordinates;
        // The signal carries the lock that changed; comparing addresses picks out map following
        // from the other locks.
        if (&lock == &family.MapFollowLock() && !lock.IsOn()) {
            family.FillCoordinateList();
            showList(false);
        }
    });
    return group;
}

QWidget* CoordinatesPage::buildList() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = Named<QListWidget>(this, "古剑贰坐标超级列表框1");
    layout->addWidget(m_list, 1);
    auto* steps = new QHBoxLayout;
    steps->addWidget(Button(this, 11));
    steps->addWidget(Button(this, 12));
    layout->addLayout(steps);
    auto* record = new QHBoxLayout;
    record->addWidget(m_boxes[9], 1);
    record->addWidget(Button(this, 13));
    layout->addLayout(record);
    layout->addWidget(Button(this, 7));

    // Unlike a change of the current row, itemClicked also fires on the entry that is already
    // selected. A second click therefore teleports again, while moving through the list with the
    // arrow keys does not.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The row is read before run() starts, because the refresh inside it may rebuild the list
        // and delete the item.
        run([row = m_list->row(item)](Coordinates& coordinates) {
            // The entry has to be selected first, as Teleport() is told only to use the chosen
            // one.
            coordinates.SelectEntry(row);
            coordinates.Teleport(TeleportMode::Chosen);
        });
    });
    return column;
}

void CoordinatesPage::bindButtons() {
    // "右" "左" "远" "近" "上" "下": steps along x, y and z.
    for (int k = 1; k <= 3; ++k) {
        // Odd buttons step forward and even ones back: k = 1 binds buttons 1 and 2, k = 3 binds 5
        // and 6.
        onClick(2 * k - 1, [k](Coordinates& coordinates) { coordinates.Step(k, 1); });
        onClick(2 * k, [k](Coordinates& coordinates) { coordinates.Step(k, -1); });
    }
    // Connected without run(): a reload redraws only the list and leaves the boxes, bars and
    // labels as they are.
    connect(Button(this, 7), &QPushButton::clicked, this, &CoordinatesPage::reloadSavedRecords);
    onClick(8, [](Coordinates& coordinates) { coordinates.Backup(); });
    onClick(9, [](Coordinates& coordinates) { coordinates.Restore(); });
    onClick(10, [](Coordinates& coordinates) { coordinates.RefreshPositionCommand(); });
    onClick(11, [](Coordinates& coordinates) { coordinates.Teleport(TeleportMode::Previous); });
    onClick(12, [](Coordinates& coordinates) { coordinates.Teleport(TeleportMode::Next); });
    onClick(13, [](Coordinates& coordinates) { coordinates.Record(); });
}

void CoordinatesPage::reloadSavedRecords() {
    Coordinates& coordinates = core().coordinates;
    // The records the user may have edited by hand; a missing file keeps the ones we have.
    if (coordinates.loadSettings) {
        coordinates.loadSettings();
    }
    // A copy is passed, so the argument stays the same even if the family rewrites savedRecords
    // while it works.
    coordinates.ReloadSavedRecords(std::vector<std::string>(coordinates.savedRecords));
    showList(false);
}

void CoordinatesPage::applyOwnTexts() {
    // The window's first pass comes after the settings file gave the saved records: the list
    // is filled once, at creation; later passes only show it in the new script.
    if (!m_filled) {
        m_filled = true;
        core().coordinates.FillCoordinateList();
    }
    showLabels();
    // The rebuild is forced because m_shownList holds the family's entries, not the displayed
    // strings, and so cannot reveal a change of script.
    showList(true);
}

void CoordinatesPage::refresh() {
    const Coordinates& coordinates = core().coordinates;
    const CoordinateBoxes& boxes = coordinates.boxes;
    // The order must match the box numbers: index 3 is box 4, the x position, and index 9 is box
    // 10, the description. Any other order would show a value in a box that edits a different
    // field.
    const std::array<const std::string*, 10> texts = {
        &boxes.stepX, &boxes.stepY,   &boxes.stepZ,   &boxes.x,       &boxes.y,
        &boxes.z,     &boxes.backupX, &boxes.backupY, &boxes.backupZ, &boxes.description};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ShowGbk(m_boxes[i], *texts[i]);
    }
    {
        // Showing the bars must not write them back to the game.
        const QSignalBlocker quietSpeed(m_walkSpeed);
        const QSignalBlocker quietFrequency(m_walkFrequency);
        m_walkSpeed->setValue(coordinates.walkSpeedBar);
        m_walkFrequency->setValue(coordinates.walkFrequencyBar);
    }
    // The blocked bars did not run the handler that redraws the speed label, so it is done here.
    showLabels();
    showList(false);
}

void CoordinatesPage::showLabels() {
    const Coordinates& coordinates = core().coordinates;
    // Until a refresh or a map-following tick sets them, the labels say what they will show.
    m_mapName->setText(coordinates.mapNameLabel.empty() ? text("刷新时显示地图名字")
                                                        : gbkText(coordinates.mapNameLabel));
    // Once map following has ticked, the code label shows the code, even an empty one.
    m_mapCode->setText(m_mapCodeSet || !coordinates.mapCodeLabel.empty()
                           ? GbkToQString(coordinates.mapCodeLabel)
                           : text("刷新时显示地图代码"));
    m_walkSpeedLabel->setText(coordinates.walkSpeedLabel.empty()
                                  ? text("行走速度")
                                  : gbkText(coordinates.walkSpeedLabel));
}

void CoordinatesPage::showList(bool rebuild) {
    const Coordinates& coordinates = core().coordinates;
    const QSignalBlocker quiet(m_list);
    if (rebuild || coordinates.List() != m_shownList) {
        // The next call compares against this copy, so it must be replaced together with the
        // items.
        m_shownList = coordinates.List();
        m_list->clear();
        for (const CoordinateListEntry& entry : m_shownList) {
            m_list->addItem(entry.throughDisplayText ? gbkText(entry.text)
                                                     : GbkToQString(entry.text));
        }
    }
    // clear() leaves no current row, so a rebuild needs the selection set again. A row that is
    // already right is left alone, since setCurrentRow() can scroll the list.
    if (m_list->currentRow() != coordinates.SelectedEntry()) {
        m_list->setCurrentRow(coordinates.SelectedEntry());
    }
}

}  // namespace tw::memory_pages
