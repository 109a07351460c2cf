#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "demo_random.h"

// The words the demo catalogue is made of: part kinds, invented makes and
// models, invented brands, description phrases and news texts.
namespace torvix::demo {

struct PartKind {
    QString name;     // "Фильтр масляный"
    QString group;    // group name without the vehicle class, up to 20 characters
    double minPrice;  // roubles
    double maxPrice;
    double minWeight;  // kilograms
    double maxWeight;
    QStringList details;  // variants appended to the name ("левый", "H7 12V 55W")
};

struct Vehicle {
    QString make;   // invented
    QString model;  // invented
    QString engine;
    int firstYear;
    int lastYear;       // 0 while still produced
    QString classCode;  // vehicle class, the last word of a group name
};

const std::vector<PartKind>& partKinds();
const std::vector<Vehicle>& vehicles();

// `count` distinct invented brand names.
QStringList brandNames(DemoRandom& random, int count);

// A product description of a few sentences, at most 700 characters.
QString description(DemoRandom& random, const PartKind& kind, const Vehicle& vehicle, const QString& brand);

// The running news line, a few lines; `edition` 0 is the client's older text.
QString tickerText(int edition);

}  // namespace torvix::demo
