// The two levelling grids as the tests write and read them: where on the bed
// each node lies and the configuration key that holds its height.
#pragma once
#include <QString>

#include "Config.h"

namespace levelgrid {

// Bed positions (x, y) of the nodes, in node order.
inline const float kNodes12[12][2] = {{170, 120},  {61, 120},   {-70, 120},   {-170, 120},
                                      {-170, 0},   {-70, 0},    {61, 0},      {170, 0},
                                      {170, -120}, {61, -120},  {-70, -120},  {-170, -120}};
inline const float kNodes25[25][2] = {
    {135, 105},  {65, 105},  {0, 105},  {-95, 105},  {-175, 105},
    {-175, 70},  {-95, 70},  {0, 70},   {65, 70},    {135, 70},
    {135, 0},    {65, 0},    {0, 0},    {-95, 0},    {-175, 0},
    {-175, -90}, {-95, -90}, {0, -90},  {65, -90},   {135, -90},
    {135, -125}, {65, -125}, {0, -125}, {-95, -125}, {-175, -125}};

// The configuration keys of the nodes: Z12Point<n> and ZPos<n>.
inline QString Config::*const kKeys12[12] = {
    &Config::Z12Point1, &Config::Z12Point2, &Config::Z12Point3,  &Config::Z12Point4,
    &Config::Z12Point5, &Config::Z12Point6, &Config::Z12Point7,  &Config::Z12Point8,
    &Config::Z12Point9, &Config::Z12Point10, &Config::Z12Point11, &Config::Z12Point12};
inline QString Config::*const kKeys25[25] = {
    &Config::ZPos1,  &Config::ZPos2,  &Config::ZPos3,  &Config::ZPos4,  &Config::ZPos5,
    &Config::ZPos6,  &Config::ZPos7,  &Config::ZPos8,  &Config::ZPos9,  &Config::ZPos10,
    &Config::ZPos11, &Config::ZPos12, &Config::ZPos13, &Config::ZPos14, &Config::ZPos15,
    &Config::ZPos16, &Config::ZPos17, &Config::ZPos18, &Config::ZPos19, &Config::ZPos20,
    &Config::ZPos21, &Config::ZPos22, &Config::ZPos23, &Config::ZPos24, &Config::ZPos25};

} // namespace levelgrid
