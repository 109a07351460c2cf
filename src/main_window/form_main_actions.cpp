// The main window's commands: the actions with their captions, hints and
// shortcuts, the main menu, and the toolbar with its drop-down menus.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "core/data_module.h"
#include "core/ports.h"
#include "main_window/form_main.h"
#include "main_window/info_windows.h"

namespace torvix::main_window {
namespace {

// name: the action's object name, by which tests find it.
QAction* makeAction(QObject* parent, const QString& name, const QString& caption, const QString& hint = {},
                    const QKeySequence& shortcut = {}) {
    // Qt deletes the action along with the parent passed in; the caller only keeps the pointer,
    // which createActions stores in a member of the window.
    auto* action = new QAction(caption, parent);
    action->setObjectName(name);
    action->setStatusTip(hint);
    // The hints passed in begin with a blank. The status tip keeps the hint as given, while the
    // tooltip gets the trimmed text, so " Закрыть" becomes the tooltip "Закрыть". An empty or
    // all-blank hint makes the tooltip fall back to the caption.
    action->setToolTip(hint.trimmed().isEmpty() ? caption : hint.trimmed());
    // Only a non-empty sequence is set, so an action built without one has no shortcut at all.
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    return action;
}

}  // namespace

// Builds every command as a member pointer of the window. It must run before buildMenus and
// buildToolBar, which dereference these members and copy some of their captions. The menu bar, the
// toolbar drop-downs and the window itself then hold these same QAction objects, so enabling or
// checking one is seen wherever it appears.
void TFormMain::createActions() {
    // ActionAddProduct here and ActionSlide below get an empty caption and no hint, so their
    // tooltip is empty as well.
    ActionAddProduct = makeAction(this, QStringLiteral("ActionAddProduct"), {});
    ActionEditProduct = makeAction(this, QStringLiteral("ActionEditProduct"), QStringLiteral("Изменить"));
    // Ctrl+Delete is set on the action, but no shown menu or widget adds ActionDelProduct, so this
    // file alone does not make the key reach it.
    ActionDelProduct = makeAction(this, QStringLiteral("ActionDelProduct"), QStringLiteral("Удалить"), {},
                                  QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ActionNewOrder = makeAction(this, QStringLiteral("ActionNewOrder"), QStringLiteral("Новый"),
                                QStringLiteral(" Новый"), QKeySequence(Qt::CTRL | Qt::Key_N));
    ActionOpenOrder = makeAction(this, QStringLiteral("ActionOpenOrder"), QStringLiteral("Открыть..."),
                                 QStringLiteral(" Открыть"), QKeySequence(Qt::CTRL | Qt::Key_O));
    ActionSaveOrderAs = makeAction(this, QStringLiteral("ActionSaveOrderAs"),
                                   QStringLiteral("Сохранить как..."), QStringLiteral(" Сохранить как"));
    ActionCloseOrder = makeAction(this, QStringLiteral("ActionCloseOrder"), QStringLiteral("Закрыть"),
                                  QStringLiteral(" Закрыть"));
    ActionParams = makeAction(this, QStringLiteral("ActionParams"), QStringLiteral("&Параметры..."),
                              QStringLiteral(" Параметры"));
    ActionSendToIShop = makeAction(this, QStringLiteral("ActionSendToIShop"),
                                   QStringLiteral("Оформить в интернет-магазине..."),
                                   QStringLiteral(" Оформить в интернет-магазине"));
    ActionSendTo = makeAction(this, QStringLiteral("ActionSendTo"), QStringLiteral("Отправить по почте..."),
                              QStringLiteral(" Отправить по почте"));
    ActionCopyTo =
        makeAction(this, QStringLiteral("ActionCopyTo"), QStringLiteral("Скопировать на дискету..."),
                   QStringLiteral(" Скопировать на дискету"));
    ActionPrintOrder = makeAction(this, QStringLiteral("ActionPrintOrder"),
                                  QStringLiteral("Печать заказа..."), QStringLiteral(" Печать заказа"));
    ActionPrintPrice =
        makeAction(this, QStringLiteral("ActionPrintPrice"), QStringLiteral("Печать прайс-листа..."),
                   QStringLiteral(" Печать прайс-листа"));
    ActionExit =
        makeAction(this, QStringLiteral("ActionExit"), QStringLiteral("&Выход"), QStringLiteral(" Выход"));
    ActionAbout = makeAction(this, QStringLiteral("ActionAbout"), QStringLiteral("О программе..."),
                             QStringLiteral(" О программе"));
    ActionWeb =
        makeAction(this, QStringLiteral("ActionWeb"), QStringLiteral("Посетить сайт ГК \"КВТ\" в Интернет"));
    ActionEmail =
        makeAction(this, QStringLiteral("ActionEmail"), QStringLiteral("Отправить письмо в ГК \"КВТ\""));
    ActionViewPrice = makeAction(this, QStringLiteral("ActionViewPrice"), QStringLiteral("Прайс - лист"),
                                 QStringLiteral(" Прайс - лист"));
    ActionViewOrders = makeAction(this, QStringLiteral("ActionViewOrders"), QStringLiteral("Заказы"),
                                  QStringLiteral(" Заказы"));
    ActionHelp = makeAction(this, QStringLiteral("ActionHelp"), QStringLiteral("Вызов справки..."),
                            QStringLiteral(" Вызов справки"));
    ActionHotKeys = makeAction(this, QStringLiteral("ActionHotKeys"), QStringLiteral("Клавиши управления"),
                               QStringLiteral(" Клавиши управления"));
    ActionImportPrice =
        makeAction(this, QStringLiteral("ActionImportPrice"), QStringLiteral("Импорт прайс-листа (-txt)..."),
                   QStringLiteral(" Импорт прайс-листа"));
    ActionImportOrder = makeAction(this, QStringLiteral("ActionImportOrder"),
                                   QStringLiteral("Импорт заказа (-k)..."), QStringLiteral("Импорт заказа"));
    ActionImportOrderFromTxt =
        makeAction(this, QStringLiteral("ActionImportOrderFromTxt"),
                   QStringLiteral("Импорт заказа из текстового файла..."),
                   QStringLiteral(" Импорт заказа из текстового файла с разделителями табуляции"));
    ActionExportPriceToExcel = makeAction(this, QStringLiteral("ActionExportPriceToExcel"),
                                          QStringLiteral("Экспорт прайс-листа в MS Excel..."),
                                          QStringLiteral(" Экспорт прайс-листа в MS Excel"));
    ActionExportOrder =
        makeAction(this, QStringLiteral("ActionExportOrder"), QStringLiteral("Экспорт заказа (-d)..."),
                   QStringLiteral(" Экспорт заказа"));
    ActionSlide = makeAction(this, QStringLiteral("ActionSlide"), {});
    ActionDownload =
        makeAction(this, QStringLiteral("ActionDownload"), QStringLiteral("Загрузка обновлений с сайта"));
    ActionChooseCatalogue =
        makeAction(this, QStringLiteral("ActionChooseCatalogue"),
                   QStringLiteral("Выбрать каталог запчастей..."), QStringLiteral(" Выбрать прайс-лист"));
    ActionCheckUpdates =
        makeAction(this, QStringLiteral("ActionCheckUpdates"), QStringLiteral("Проверить обновления"));
    ActionBackgroundPhotos = makeAction(this, QStringLiteral("ActionBackgroundPhotos"),
                                        QStringLiteral("Фоновая загрузка всех фотографий"));
    ActionPhotosFromCurrent =
        makeAction(this, QStringLiteral("ActionPhotosFromCurrent"),
                   QStringLiteral("Загрузить все фотографии начиная с текущего товара"));
    ActionShowOrder = makeAction(this, QStringLiteral("ActionShowOrder"), QStringLiteral("Показать"));
    ActionHideOrder = makeAction(this, QStringLiteral("ActionHideOrder"), QStringLiteral("Скрыть"));
    // Of the show/hide pair, only ActionShowOrder is enabled at start; nothing in this file
    // enables ActionHideOrder.
    ActionHideOrder->setEnabled(false);
    ActionSendOrder = makeAction(this, QStringLiteral("ActionSendOrder"), QStringLiteral("Отправить"));
    ActionOrdersList = makeAction(this, QStringLiteral("ActionOrdersList"), QStringLiteral("Список заявок"));
    // Ctrl+Shift+F. connectArticleSearch adds this action to the window and, when triggered,
    // focuses and selects the toolbar's search box. The placeholder text in buildToolBar names the
    // same keys, so both must change together.
    ActionFindArticle =
        makeAction(this, QStringLiteral("ActionFindArticle"), QStringLiteral("Поиск по артикулу"),
                   QStringLiteral(" Поиск товара по артикулу или коду в любом написании"),
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    // Ctrl+V is also the standard paste key of the edit boxes, which is why the shortcut context
    // below is narrowed.
    ActionPasteOrderLines =
        makeAction(this, QStringLiteral("ActionPasteOrderLines"), QStringLiteral("Вставить строки заказа..."),
                   QStringLiteral(" Строки заказа из буфера обмена: код или артикул и количество"),
                   QKeySequence(Qt::CTRL | Qt::Key_V));
    // Ctrl+V pastes order lines on the order pages; elsewhere it stays the boxes' own paste.
    ActionPasteOrderLines->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ActionImportOrderTable = makeAction(
        this, QStringLiteral("ActionImportOrderTable"), QStringLiteral("Импорт заказа из таблицы..."),
        QStringLiteral(" Строки заказа из файла CSV, текстового или XLS: код или артикул и количество"));

    // Both view switches are checked before any toggled connection exists, so this initial state
    // does not call viewPriceToggled.
    ActionViewPrice->setCheckable(true);
    ActionViewPrice->setChecked(true);
    ActionViewOrders->setCheckable(true);
    ActionViewOrders->setChecked(true);

    // The menu names the catalogue and export items after the catalogue.
    ActionExportPriceToExcel->setText(QStringLiteral("Экспорт каталога в MS Excel..."));
    // Only the caption changes here. The tooltip was fixed from the hint when the action was
    // created, so it keeps the hint's wording. Captions copied later with text() get this new
    // caption.
    ActionImportPrice->setText(QStringLiteral("Импорт каталога (-txt)..."));

    // Exit goes through QWidget::close, so the window's normal close handling runs rather than the
    // application quitting directly.
    connect(ActionExit, &QAction::triggered, this, &QWidget::close);
    connect(ActionAbout, &QAction::triggered, this, [this] { showAboutBox(this); });
    connect(ActionHotKeys, &QAction::triggered, this, [this] { showHotKeys(this); });
    connect(ActionHelp, &QAction::triggered, this, &TFormMain::openHelp);
    connect(ActionWeb, &QAction::triggered, this, &TFormMain::openWeb);
    connect(ActionEmail, &QAction::triggered, this, &TFormMain::openMail);
    // This uses toggled rather than triggered, so a toggle() or setChecked() call from code also
    // reaches viewPriceToggled. The menu bar's catalogue item relies on this.
    connect(ActionViewPrice, &QAction::toggled, this, &TFormMain::viewPriceToggled);
    connect(ActionChooseCatalogue, &QAction::triggered, this, &TFormMain::chooseCatalogue);
    connect(ActionSlide, &QAction::triggered, this, &TFormMain::showSlide);
    // This connection only warns when PanelFilter shows neither price page. On a price page it
    // does nothing here.
    connect(ActionPhotosFromCurrent, &QAction::triggered, this, [this] {
        if (PanelFilter->currentIndex() != GeneralPrice && PanelFilter->currentIndex() != OutletPrice)
            services_.dialogs.information(
                QStringLiteral("Для загрузки фотографий необходимо выбрать прайс !"));
    });
}

// Fills the main menu bar. Items that need a caption of their own are separate QActions that
// forward their clicks to a shared action and copy its enabled state. Actions added without a menu
// item (ActionOpenOrder) keep their shortcut through the window. The captions' trailing blanks are
// part of the menu titles.
void TFormMain::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* order = bar->addMenu(QStringLiteral("Заказ    "));
    order->addAction(ActionNewOrder);
    // "Открыть..." lives in the toolbar's "Заказ" drop-down; its shortcut
    // belongs to the window, so Ctrl+O works whichever menu is open or hidden.
    addAction(ActionOpenOrder);
    order->addAction(ActionSaveOrderAs);
    order->addAction(ActionCloseOrder);
    // The action is in the menu but starts hidden. Visibility belongs to the QAction, so any other
    // place that shows it would also be hidden.
    ActionCloseOrder->setVisible(false);
    order->addSeparator();
    order->addAction(ActionChooseCatalogue);
    order->addSeparator();
    order->addAction(ActionSendToIShop);
    order->addAction(ActionSendTo);
    order->addAction(ActionCopyTo);
    order->addSeparator();
    order->addAction(ActionImportOrderFromTxt);
    order->addAction(ActionPasteOrderLines);
    order->addAction(ActionImportOrderTable);
    order->addAction(ActionExportPriceToExcel);
    order->addSeparator();
    order->addAction(ActionExit);

    QMenu* request = bar->addMenu(QStringLiteral("Заявка    "));
    request->addAction(ActionShowOrder);
    request->addAction(ActionHideOrder);
    request->addAction(ActionSendOrder);
    // It stays disabled from the start. The menu item is listed but does not send the order.
    ActionSendOrder->setEnabled(false);  // the page's button sends
    request->addAction(ActionOrdersList);

    QMenu* view = bar->addMenu(QStringLiteral("&Вид     "));
    view->addAction(ActionViewOrders);
    // This is a separate item captioned "Каталог" standing in for ActionViewPrice. Example: the
    // user clicks it while it is checked. Qt unchecks it and emits triggered; ActionViewPrice
    // toggles from true to false; toggled(false) calls viewPriceToggled(false) and
    // setChecked(false) on this item, which is already unchecked, so no further signal follows.
    QAction* catalogueView = view->addAction(QStringLiteral("Каталог"));
    catalogueView->setCheckable(true);
    catalogueView->setChecked(true);
    // It listens to triggered, not toggled, so the setChecked coming back through the next
    // connection cannot start a loop.
    connect(catalogueView, &QAction::triggered, ActionViewPrice, &QAction::toggle);
    // This keeps the item in step when ActionViewPrice is toggled from anywhere else.
    connect(ActionViewPrice, &QAction::toggled, catalogueView, &QAction::setChecked);

    QMenu* print = bar->addMenu(QStringLiteral("&Печать      "));
    print->addAction(ActionPrintOrder);
    // This item forwards to ActionPrintPrice under a catalogue caption. changed fires only on
    // later edits of that action, so the enabled state is also copied once below.
    QAction* printCatalogue = print->addAction(QStringLiteral("Печать каталога..."));
    connect(printCatalogue, &QAction::triggered, ActionPrintPrice, &QAction::trigger);
    connect(ActionPrintPrice, &QAction::changed, printCatalogue,
            [this, printCatalogue] { printCatalogue->setEnabled(ActionPrintPrice->isEnabled()); });
    // This copies the enabled state ActionPrintPrice has right now, because the changed connection
    // above only covers later edits.
    printCatalogue->setEnabled(ActionPrintPrice->isEnabled());

    QMenu* service = bar->addMenu(QStringLiteral("Сервис       "));
    service->addAction(ActionImportPrice);
    service->addAction(ActionImportOrder);
    // The separator is kept so it can be hidden together with the three import and export items
    // around it.
    QAction* serviceSeparator = service->addSeparator();
    service->addAction(ActionExportOrder);
    // serviceItems_ is read once, here. Changing it after buildMenus does not show or hide these
    // four entries.
    for (QAction* item : {ActionImportPrice, ActionImportOrder, serviceSeparator, ActionExportOrder})
        item->setVisible(serviceItems_);
    service->addSeparator();
    service->addAction(ActionCheckUpdates);
    service->addAction(ActionDownload);
    service->addAction(ActionBackgroundPhotos);

    // A bare action on the menu bar, not a menu: clicking the title triggers ActionParams at once.
    // Its enabled state follows ActionParams through the same changed-plus-initial-copy pattern.
    QAction* settings = bar->addAction(QStringLiteral("&Настройка       "));
    connect(settings, &QAction::triggered, ActionParams, &QAction::trigger);
    connect(ActionParams, &QAction::changed, settings,
            [this, settings] { settings->setEnabled(ActionParams->isEnabled()); });
    settings->setEnabled(ActionParams->isEnabled());

    QMenu* help = bar->addMenu(QStringLiteral("&Справка"));
    help->addAction(ActionHelp);
    // This creates a new item whose click calls ActionHotKeys->trigger(). It does not copy
    // ActionHotKeys' enabled state.
    help->addAction(QStringLiteral("Клавиши управления..."), ActionHotKeys, &QAction::trigger);
    help->addSeparator();
    help->addAction(ActionWeb);
    help->addAction(ActionEmail);
    help->addSeparator();
    help->addAction(ActionAbout);
}

// Builds a movable-off, text-only toolbar. It needs createActions first, since it adds those
// actions and copies their current captions with text(); later caption changes are not copied. It
// also creates filterButton, articleSearch, articleSearchCount and the two labels, which
// applyColumnFilters and connectArticleSearch use, so it must run before them.
void TFormMain::buildToolBar() {
    QToolBar* toolBar = addToolBar(QStringLiteral("Панель инструментов"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // InstantPopup opens the menu on the first click, since the button has no default action of
    // its own. Menus are parented to the window, buttons to the toolbar.
    const auto dropDown = [&](const QString& name, const QString& caption, QMenu* menu) {
        auto* button = new QToolButton(toolBar);
        button->setObjectName(name);
        button->setText(caption);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        toolBar->addWidget(button);
        return button;
    };

    auto* orderMenu = new QMenu(this);
    orderMenu->addAction(ActionOpenOrder);
    orderMenu->addAction(ActionSaveOrderAs);
    orderMenu->addSeparator();
    orderMenu->addAction(ActionSendToIShop);
    orderMenu->addAction(ActionSendTo);
    QAction* copy = orderMenu->addAction(ActionCopyTo->text());
    copy->setVisible(false);
    orderMenu->addSeparator();
    QAction* importText = orderMenu->addAction(ActionImportOrderFromTxt->text());
    importText->setVisible(false);
    orderMenu->addAction(ActionExportPriceToExcel);
    orderMenu->addSeparator();
    orderMenu->addAction(ActionExit);
    // The drop-down's button pointer is not kept; tests reach it by its object name.
    dropDown(QStringLiteral("orderDropDown"), QStringLiteral("Заказ"), orderMenu);

    // The drop-down's update item is an item of its own: the settings window
    // hides it while the first account is chosen, the main menu's stays.
    auto* serviceMenu = new QMenu(this);
    // This drop-down item mirrors only ActionCheckUpdates' enabled state, not its visibility, so
    // hiding one of the two update items leaves the other shown.
    checkUpdatesDropDownItem_ = serviceMenu->addAction(ActionCheckUpdates->text());
    connect(checkUpdatesDropDownItem_, &QAction::triggered, ActionCheckUpdates, &QAction::trigger);
    connect(ActionCheckUpdates, &QAction::changed, checkUpdatesDropDownItem_,
            [this] { checkUpdatesDropDownItem_->setEnabled(ActionCheckUpdates->isEnabled()); });
    serviceMenu->addAction(ActionDownload);
    QAction* background = serviceMenu->addAction(ActionBackgroundPhotos->text());
    background->setVisible(false);
    // ActionPhotosFromCurrent appears only in this drop-down; buildMenus does not add it to the
    // main menu.
    serviceMenu->addAction(ActionPhotosFromCurrent);
    dropDown(QStringLiteral("serviceDropDown"), QStringLiteral("Сервис"), serviceMenu);

    // The button has a caption of its own ("Настройки"), so it follows the
    // action rather than showing it.
    auto* settings = new QToolButton(toolBar);
    settings->setObjectName(QStringLiteral("settingsButton"));
    settings->setText(QStringLiteral("Настройки"));
    // The status tip is copied once at build time; a later change to ActionParams' status tip does
    // not reach the button.
    settings->setStatusTip(ActionParams->statusTip());
    // With this button, ActionParams' enabled state is followed in three places: the action
    // itself, the menu bar title and this button.
    settings->setEnabled(ActionParams->isEnabled());
    connect(settings, &QToolButton::clicked, ActionParams, &QAction::trigger);
    connect(ActionParams, &QAction::changed, settings,
            [this, settings] { settings->setEnabled(ActionParams->isEnabled()); });
    toolBar->addWidget(settings);

    // The caption "Фильтр" is only the starting text. applyColumnFilters replaces it with
    // attributes_.filterButtonCaption(), and the filter window's captionChanged replaces it while
    // that window is open.
    filterButton = new QToolButton(toolBar);
    filterButton->setObjectName(QStringLiteral("filterButton"));
    filterButton->setText(QStringLiteral("Фильтр"));
    connect(filterButton, &QToolButton::clicked, this, &TFormMain::openFilterWindow);
    toolBar->addWidget(filterButton);

    // connectArticleSearch connects to this box's textChanged and returnPressed, so it must be
    // created before that call.
    articleSearch = new QLineEdit(toolBar);
    articleSearch->setObjectName(QStringLiteral("articleSearch"));
    articleSearch->setPlaceholderText(QStringLiteral("Артикул или код (Ctrl+Shift+F)"));
    articleSearch->setStatusTip(ActionFindArticle->statusTip());
    articleSearch->setClearButtonEnabled(true);
    // The box is pinned to 230 pixels, so the toolbar's layout does not stretch or shrink it.
    articleSearch->setFixedWidth(230);
    toolBar->addWidget(articleSearch);
    // findArticle fills this label with the general and outlet match counts, and clears it when
    // the typed text gives an empty article key.
    articleSearchCount = new QLabel(toolBar);
    articleSearchCount->setObjectName(QStringLiteral("articleSearchCount"));
    toolBar->addWidget(articleSearchCount);

    auto* helpMenu = new QMenu(this);
    helpMenu->addAction(ActionHelp);
    // This is a separate copy of the main menu's hot-keys item, triggering the same shared action.
    helpMenu->addAction(QStringLiteral("Клавиши управления..."), ActionHotKeys, &QAction::trigger);
    helpMenu->addSeparator();
    helpMenu->addAction(ActionWeb);
    helpMenu->addAction(ActionEmail);
    helpMenu->addSeparator();
    helpMenu->addAction(ActionAbout);
    dropDown(QStringLiteral("helpDropDown"), QStringLiteral("Справка"), helpMenu);

    toolBar->addSeparator();
    // Both labels start empty. The window is installed as their event filter, so its eventFilter
    // receives their mouse events; the pointing cursor marks them as clickable.
    managerLabel = new QLabel(toolBar);
    managerLabel->setObjectName(QStringLiteral("managerLabel"));
    representativeLabel = new QLabel(toolBar);
    representativeLabel->setObjectName(QStringLiteral("representativeLabel"));
    for (QLabel* label : {managerLabel, representativeLabel}) {
        // These are 8-pixel margins left and right only, spacing the labels apart on the toolbar.
        label->setContentsMargins(8, 0, 8, 0);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        toolBar->addWidget(label);
    }
}

}  // namespace torvix::main_window
