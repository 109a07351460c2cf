#pragma once

#include <QDialog>

#include "settings/params_logic.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace torvix::settings {

// "Параметры": the account the program works for and its sign-in, the
// customer's contacts and people, and the user's preferences. Created once
// with the main window and shown modally as often as needed; closing it in
// any way stores what it shows.
class TFormParams : public QDialog {
    Q_OBJECT
public:
    // Makes the window's state at once (FormCreate): the hooks of the
    // services are called from here on.
    explicit TFormParams(ParamsServices services, QWidget* parent = nullptr);

    ParamsLogic& logic() { return logic_; }

    QComboBox* cbKlnt = nullptr;
    QLineEdit* MaskEdit1 = nullptr;  // the customer's code
    QLineEdit* Edit2 = nullptr;      // the password
    QPushButton* Button1 = nullptr;  // "Применить"
    QPushButton* Button2 = nullptr;  // "Поменять код и пароль "
    QLineEdit* EditNameFirm = nullptr;
    QLineEdit* EditAddress = nullptr;
    QLineEdit* EditPhone = nullptr;
    QLineEdit* EditContacter = nullptr;
    QLabel* LabelSaleType = nullptr;
    QComboBox* ComboBoxSaleType = nullptr;
    QLineEdit* DirectoryEditImages = nullptr;
    QComboBox* ComboBoxManager = nullptr;
    QComboBox* ComboBoxTP = nullptr;
    QLineEdit* Prt = nullptr;
    QListWidget* LBPriceFields = nullptr;
    QRadioButton* fontSizeItems[3] = {};
    QCheckBox* CheckBox1 = nullptr;  // "Не проверять обновление прайса"
    QCheckBox* CheckBox2 = nullptr;  // "Не проверять обновление программы"
    QCheckBox* CheckBox3 = nullptr;  // "Показать панель \"Поиск\" по прайсу"
    QPushButton* OKBtn = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildAccountBox();
    QGroupBox* buildCustomerBox();
    QWidget* buildPeopleBox();
    QGroupBox* buildPhotoBox();
    QGroupBox* buildColumnsBox();
    QGroupBox* buildFontSizeBox();
    QWidget* buildChecksBox();
    void connectControls();
    // Shows the form the logic keeps.
    void showForm();
    void choosePhotoFolder();

    ParamsLogic logic_;
    bool showing_ = false;  // while showForm() sets the controls
};

}  // namespace torvix::settings
