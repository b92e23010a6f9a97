// What each question and message of the engine is about. Every question
// and message the engine gives through UserDialog carries its topic beside
// its text, so that a front end answering by a policy (the command line, a
// test's script) decides by the topic, never by the text: texts follow the
// language of interface and may be reworded, topics stay.
#pragma once

#include <cstdint>

namespace vexilor {

enum class Topic : std::uint8_t {
  //! A front end's own message outside the engine's work (a picture, a
  //! report or the database browser failing, a file to replace); no
  //! policy answers it.
  FrontEnd,

  // --- numerical methods --------------------------------------------------
  SlowGradient,    //!< the minimiser runs long: Abort ends the program, else go on
  SingularMatrix,  //!< a singular matrix ends the program

  // --- thermodynamic data and models ----------------------------------------
  UnknownProperty,         //!< a property name not in the database ends the program
  TooManyPoints,           //!< a pair's measurements exceed the points the fit holds
  DewInversionFailed,      //!< the dew point's matrix inversion faulted; it goes on
  UnknownVariable,         //!< an equilibrium that finds neither temperature nor pressure
  OpenDataFile,            //!< the VLE data file to load
  DataFileNotRead,         //!< the VLE data file cannot be read: the program ends
  DataFileIncomplete,      //!< the VLE data file is cut short: the program ends
  DataFileWrongParameter,  //!< the VLE data file holds a wrong value: the program ends

  // --- estimation of the interaction parameters ------------------------------
  EstimationMethod,      //!< which activity-coefficient model
  PairWithoutPoints,     //!< a pair's measurements hold no point
  PairWithoutData,       //!< a pair without measurements: type, end or UNIFAC
  TypedParameters,       //!< the grid of a binary pair's typed parameters
  UnifacVariant,         //!< UNIFAC: main groups or subgroups interact
  UnifacSource,          //!< UNIFAC: fit the group parameters or take the literature's
  TypedGroupParameters,  //!< the grid of a pair's typed group parameters

  // --- set-up of a rectification run ----------------------------------------
  LoadOrEstimate,        //!< load a VLE data file (Yes) or estimate (No)
  DataFileMissing,       //!< the chosen data file is gone: the program ends
  NoColumnBlock,         //!< the data file holds no column: enter one
  ColumnSource,          //!< the column from the keyboard or from the file
  Components,            //!< the check list of the mixture's components
  TooFewComponents,      //!< fewer than two components ticked
  ComponentMissing,      //!< a ticked component is not in the database
  TooManyComponents,     //!< more than four components ticked
  SaveEstimated,         //!< the estimated parameters are to be saved
  SaveDataFile,          //!< the file the estimated parameters go into
  EstimationNotSaved,    //!< no file chosen: the run ends
  DataFileNotWritten,    //!< the VLE data file could not be written: the run ends
  Units,                 //!< mass or molar units
  EntryCancelled,        //!< the column data entry was not confirmed: the run ends
  EntryRefused,          //!< the entered column cannot be calculated
  Pressure,              //!< the column pressure, mm Hg
  PressureNotPositive,   //!< a pressure no column can have
  WaterAbsent,           //!< the database has no water: the program ends
  DephlegmatorRefused,   //!< the top setting does not fit the stored column
  InitialApproximation,  //!< liquid on every stage equal or as the main feed
  WriteBlock,            //!< write the entered column into the data file
  DataFileNotLoaded,     //!< the column data block could not be read: the run ends
  DataFileNotKept,       //!< the column data block could not be written

  // --- global method ---------------------------------------------------------
  GlobalMethodFailed,   //!< an error of the global method; the run goes on
  SlowConvergence,      //!< keep the approximation in the file or change the constant
  ConvergenceConstant,  //!< the new convergence constant
  IterationLimit,       //!< iterations until the next slow-convergence question

  // --- local method and the solution ------------------------------------------
  LocalMethodFailed,     //!< change the break measure or leave the program
  BreakMeasure,          //!< the new (smaller) break measure
  RestartAdvice,         //!< restart the program to go on
  ViewApproximate,       //!< show the approximate solution (Yes) or not
  ApproximateFailed,     //!< the approximate solution could not be evaluated
  FixedTopSolverFailed,  //!< with the top fixed the solver gave up
  ImpossibleDesign,      //!< with the top fixed the design cannot work
  PhysicallyImpossible,  //!< the solution has negative flows or fractions off 0..1

  // --- end of a run --------------------------------------------------------------
  StoreQuestion,  //!< place the results in the database (Yes) or not
  StoreFailed,    //!< the database did not take the results
  StoppedByUser,  //!< the user stopped the calculation
  RunError,       //!< an error outside the methods' own guards ended the run
};

}  // namespace vexilor
