// SPDX-License-Identifier: MIT
#include "ProcessorReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "KorvanixCPUID.h"
#include "ProcessorSignature.h"
#include "ProcessorSource.h"
#include "SystemInfoUnit.h"

namespace {

// Gathers what is known of the processor in use into one ProcessorReport, then writes that as
// plain lines or as JSON. Gathering runs the identification first and copies from the shared
// Target and Processor state it leaves. The two writers read only the report, so they can be
// called in either order or both. The fields about a dump are not filled in here; they keep their
// defaults unless the caller sets them.
QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ProcessorReport ReportProcessor(bool MeasureClock) {
  // Identification must come before the rest, because the lines below read Target and the
  // Processor record.
  DetectCPU();
  DetectTarget();
  ProcessorReport report;
  report.Target = TargetNames[Target];
  report.Tag = CPUTag();
  report.InstructionSets = GetInstructionSetText();
  report.Vendor = GetCPUVendorString();
  // A vendor number above VendorSiS takes the name for VendorUnknown, which keeps the index within
  // the known vendors.
  report.VendorName = VendorNames[Processor.Vendor <= VendorSiS ? Processor.Vendor : uint8_t{VendorUnknown}];
  report.Family = DisplayFamily(Processor.Signature);
  report.Model = DisplayModel(Processor.Signature);
  report.Stepping = Stepping(Processor.Signature);
  report.Brand = GetCPUBrandString();
  // The processors are placed once, and the counts and the cache list both use the result, so they
  // describe the same set.
  const std::vector<ProcessorPlace> places = CurrentProcessorSource().PlaceEveryProcessor();
  report.Counts = CountProcessors(places);
  report.Caches = DeterministicCaches(CurrentProcessorSource(), places);
  // These sizes come from the Processor record, not from the cache list above. The two are not
  // compared, so they may differ.
  report.L1InstructionCache = Processor.L1InstructionCache;
  report.L1DataCache = Processor.L1DataCache;
  report.L2Cache = Processor.L2Cache;
  report.L3Cache = Processor.L3Cache;
  if (MeasureClock) {
    report.Processor = GetCPUDescription();
    // The rate is divided down to MHz: 3000000000 becomes 3000.
    report.ClockMHz = GetCPUClockRate() / 1000000;
  } else {
    // Without measuring, the line is put together from the identification and the counts taken
    // above, and ClockMHz stays empty.
    report.Processor = GetCPUIdentificationText() + GetProcessorCountText(report.Counts);
  }
  return report;
}

// Gives a selection only: vendor, family, caches and the separate clock value appear in the JSON
// but have no line of their own here.
std::string ReportLines(const ProcessorReport& Report) {
  std::string lines = "target: " + Report.Target + "\ntag: " + Report.Tag +
                      "\ninstruction sets: " + Report.InstructionSets +
                      "\nprocessor: " + Report.Processor + "\n";
  // Tests whether a count is present, not its value, so a count of 0 would still be printed.
  if (Report.DumpProcessors)
    lines += "logical processors in the dump: " + std::to_string(*Report.DumpProcessors) + "\n";
  if (Report.RepeatedProcessors > 0)
    lines += "duplicate processor IDs ignored: " + std::to_string(Report.RepeatedProcessors) + "\n";
  if (Report.ProcessorIdsAbsent) lines += "processor IDs absent: counted by blocks\n";
  return lines;
}

namespace {

// The numbers are cast to qint64 because QJsonValue has no constructor for unsigned types, and a
// plain one would be ambiguous. No caches give an empty array, so the key stays in the object.
QJsonArray CachesJson(const std::vector<MachineCache>& caches) {
  QJsonArray array;
  for (const MachineCache& cache : caches)
    array.append(QJsonObject{{"level", static_cast<qint64>(cache.Level)},
                             {"type", Text(cache.Type)},
                             {"sizeKB", static_cast<qint64>(cache.SizeKB)},
                             {"ways", static_cast<qint64>(cache.Ways)},
                             {"lineBytes", static_cast<qint64>(cache.LineBytes)},
                             {"sharedByLogicalProcessors", static_cast<qint64>(cache.SharedBy)},
                             {"instances", static_cast<qint64>(cache.Instances)},
                             {"leaf", Text(cache.Leaf)}});
  return array;
}

}  // namespace

std::string ReportJson(const ProcessorReport& Report) {
  QJsonObject object{
      {"target", Text(Report.Target)},
      {"tag", Text(Report.Tag)},
      {"instructionSets", Text(Report.InstructionSets)},
      {"vendor", Text(Report.Vendor)},
      {"vendorName", Text(Report.VendorName)},
      {"family", static_cast<int>(Report.Family)},
      {"model", static_cast<int>(Report.Model)},
      {"stepping", static_cast<int>(Report.Stepping)},
      {"brand", Text(Report.Brand)},
      {"processor", Text(Report.Processor)},
      {"counts", QJsonObject{{"logicalProcessors", static_cast<qint64>(Report.Counts.LogicalProcessors)},
                             {"cores", static_cast<qint64>(Report.Counts.Cores)},
                             {"packages", static_cast<qint64>(Report.Counts.Packages)}}},
      {"cacheLeaves", CachesJson(Report.Caches)},
      {"legacyCacheFields", QJsonObject{{"l1InstructionKB", static_cast<int>(Report.L1InstructionCache)},
                             {"l1DataKB", static_cast<int>(Report.L1DataCache)},
                             {"l2KB", static_cast<int>(Report.L2Cache)},
                             {"l3KB", static_cast<int>(Report.L3Cache)}}},
  };
  // The key is left out when no clock was measured, so a reader must not count on it.
  if (Report.ClockMHz) object.insert("clockMHz", *Report.ClockMHz);
  // The three dump keys come together, also when the repeats are 0 or the flag is false, whereas
  // ReportLines leaves such lines out.
  if (Report.DumpProcessors) {
    object.insert("dumpProcessors", static_cast<qint64>(*Report.DumpProcessors));
    object.insert("duplicateProcessorIdsIgnored", static_cast<qint64>(Report.RepeatedProcessors));
    object.insert("processorIdsAbsent", Report.ProcessorIdsAbsent);
  }
  // Compact form has no line breaks, so the whole object is one line. QJsonObject keeps its keys
  // sorted, so the order of the inserts does not show in the output.
  return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() + "\n";
}
