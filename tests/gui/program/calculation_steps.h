// Steps of a calculation in the desktop program that several tests take,
// each as a user takes it, and the texts they wait for.
#pragma once

#include <QString>
#include <QStringList>

#include "gui/program/program_session.h"

namespace vexilor::testing {

inline const Texts kParameterTitle{"The definition of the parameter", "Задание параметра"};
inline const Texts kEntryTitle{"Data set for calculation of rectification process",
                               "Ввод данных для расчета процесса ректификации"};
inline const Texts kSaveTitle{"Saving file", "Сохранение файла"};
inline const Texts kDataFileTitle{"Opening file", "Загрузка файла"};
inline const Texts kInputOfInitialData{
    "Input of initial datas for\nrectification process calculation",
    "Ввод исходных данных для расчета\nпроцесса ректификации"};
inline const Texts kWriteBlock{"Wish to write down the entered data in a file (y/n) ? ",
                               "Желаете записать введенные данные в файл (y/n) ? "};
inline const Texts kStoreQuestion{
    "   The program operation is successfully completed.\n Wish to place "
    "results of calculation in a database (y/n) ? ",
    "         Работа программы успешно завершена.\nЖелаете поместить "
    "результаты расчета в базу данных (y/n) ? "};

//! The column of examples/ethanol-water as vexilor-cli takes it (its
//! options less the data file and the iteration limit).
QStringList ExampleColumnOptions();

//! "en" or "ru", as vexilor-cli's --lang takes it.
QString LangOption(std::uint8_t lang);

//! Run, Yes: the data file chosen in the open dialog, which holds no
//! column; its information acknowledged.
void LoadDataFile(ProgramSession& program, const QString& path);

//! The units question answered "mass" and the column of
//! examples/ethanol-water typed into the entry dialog, which is left open
//! with the focus on what follows the takeoffs.
XWindow TypeExampleColumn(ProgramSession& program);

//! OK in the entry dialog, the proposed 760 mm Hg, and the feed's liquid
//! as the initial one.
void ConfirmColumnAsFedAt760(ProgramSession& program, const XWindow& entry);

//! Save as: the results text under name in the working folder.
QString SaveResultsAs(ProgramSession& program, const QString& name);

//! Exit, the results text not kept; the program must end with 0.
void ExitWithoutKeepingTheText(ProgramSession& program);

}  // namespace vexilor::testing
