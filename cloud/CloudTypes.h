// The records the maker-cloud client exchanges with its owner: the printer's
// identity, the status record every report is built from, and one parsed
// reply of the cloud.
#pragma once
#include <string>
#include <QMetaType>

// The printer's identity as the cloud knows it (copied by value).
struct PrinterInfo {
    std::string RegistrationCode;
    std::string PrinterName;
    std::string Vid;
    std::string Pid;
    std::string SN;
    std::string MAC;
    std::string PrinterType;
    std::string Measure;
    int ExtruderCount = 0;
    int ExtruderSepCount = 0;
    std::string Version;
    std::string AuthToken;
};
typedef PrinterInfo PrinterInfo_t;
Q_DECLARE_METATYPE(PrinterInfo_t)

// What one status report says; the JSON key of each field is in
// CloudClient::buildStatusJson.
struct CloudPrinterStatus {
    std::string RegistrationCode;
    std::string SN;
    std::string MAC;
    std::string AuthToken;
    std::string Status;
    int ErrorCode = 0;
    std::string Message;
    std::string PrinterName;
    std::string DetailRegistrationCode;
    std::string FirmwareVersion;
    std::string PrinterType;
    std::string Measure;
    std::string IPAddress;
    int Door = 0;
    int Filament = 0;
    float CumulativeFilament = 0;
    std::string JobID;
    std::string JobStatus;
    int JobErrorCode = 0;
    std::string GcodePath;
    std::string GcodeName;
    std::string TmpModel;
    std::string Support;
    float PrintProgress = 0;
    int Duration = 0;
    int CurTemps[2] = {0, 0};
    int TargetTemps[2] = {0, 0};
    int PlatformCurTemp = 0;
    int PlatformTargetTemp = 0;
    float DownloadProgress = 0;
    float EstimateTime = 0;
    float EstimateLengthRight = 0;
    float EstimateLengthLeft = 0;
    std::string Snapshot;
};

// One parsed status reply: its command and, for a new job, the job.
struct StatusRsp {
    std::string RegistrationCode;
    std::string AuthToken;
    std::string PrinterName;
    int ErrorCode = 0;
    std::string Message;
    std::string Command;
    std::string JobID;
    std::string GcodePath;
    std::string GcodeName;
    std::string TmpModel;
    std::string Support;
    float EstimateTime = 0;
    float EstimateLengthRight = 0;
    float EstimateLengthLeft = 0;
};
typedef StatusRsp StatusRsp_t;
