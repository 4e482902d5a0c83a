<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>AboutWidget</name>
    <message>
        <source>Machine Type:</source>
        <translation>기종:</translation>
    </message>
    <message>
        <source>Machine Name:</source>
        <translation>기기 이름:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>소프트웨어 버전:</translation>
    </message>
    <message>
        <source>Firmware Version:</source>
        <translation>펌웨어 버전:</translation>
    </message>
    <message>
        <source>Update Time:</source>
        <translation>업데이트 날짜:</translation>
    </message>
    <message>
        <source>Build Volume:</source>
        <translation>출력 크기:</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>사용 시간:</translation>
    </message>
    <message>
        <source>Extruder Number:</source>
        <translation>익스트루더 수:</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>일련번호:</translation>
    </message>
    <message>
        <source>Ethernet IP:</source>
        <translation>유선 IP:</translation>
    </message>
    <message>
        <source>WiFi IP:</source>
        <translation>Wi-Fi IP:</translation>
    </message>
    <message>
        <source>Registration Code:</source>
        <translation>등록 코드:</translation>
    </message>
    <message>
        <source>Polar Code:</source>
        <translation>Polar 코드:</translation>
    </message>
    <message>
        <source>Filament Used:</source>
        <translation>사용한 필라멘트:</translation>
    </message>
    <message>
        <source>Ethernet MAC:</source>
        <translation>유선 MAC:</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 시간</translation>
    </message>
</context>
<context>
    <name>AirFilterWidget</name>
    <message>
        <source>Air Filter</source>
        <translation>공기 필터</translation>
    </message>
    <message>
        <source>Open the air filter button, and the filter will be turned on after printing</source>
        <translation>스위치를 켜면 출력이 끝난 뒤 필터가 작동합니다</translation>
    </message>
    <message>
        <source>Manual Filtering</source>
        <translation>수동 필터</translation>
    </message>
    <message>
        <source>Click the Filter button to manually start the filter, and the filter will stop automatically after completion</source>
        <translation>필터 버튼을 누르면 필터가 수동으로 작동하며 완료 후 자동으로 멈춥니다</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>필터</translation>
    </message>
    <message>
        <source>Filtering...</source>
        <translation>필터 작동 중...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>remain Time:</source>
        <translation>남은 시간: </translation>
    </message>
</context>
<context>
    <name>AutolevelWidget</name>
    <message>
        <source>Auto Level</source>
        <translation>자동 레벨링</translation>
    </message>
    <message>
        <source>Auto leveling</source>
        <translation>자동 레벨링</translation>
    </message>
    <message>
        <source>If this function is enabled, the auxiliary leveling data will be recorded and applied during printing</source>
        <translation>이 기능을 켜면 보조 레벨링 데이터가 기록되어 출력할 때 적용됩니다</translation>
    </message>
    <message>
        <source>Leveling Before Printing</source>
        <translation>출력 전 레벨링</translation>
    </message>
    <message>
        <source>With this function enabled, the printer will perform auxiliary leveling before printing</source>
        <translation>이 기능을 켜면 출력하기 전에 보조 레벨링을 실행합니다</translation>
    </message>
    <message>
        <source>Grid Data</source>
        <translation>메시 데이터</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>레벨링</translation>
    </message>
</context>
<context>
    <name>BaseWidget</name>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>프린터가 사용 중입니다</translation>
    </message>
    <message>
        <source>The motion board does not answer: no work can start. Check its cable, or restart the printer.</source>
        <translation>모션 보드 응답 없음: 작업을 시작할 수 없습니다. 케이블을 확인하거나 다시 시작하세요.</translation>
    </message>
    <message>
        <source>A heater fault stands: no work can start until the readings are good again.</source>
        <translation>히터 고장이 계속되고 있습니다. 읽기 값이 정상이 될 때까지 작업을 시작할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>BoxLightWidget</name>
    <message>
        <source>Box Light</source>
        <translation>챔버 조명</translation>
    </message>
</context>
<context>
    <name>BoxTemperatureWidget</name>
    <message>
        <source>Platform Preservation</source>
        <translation>플랫폼 보온</translation>
    </message>
    <message>
        <source>Platform insulation duration (min): duration of platform insulation after printing</source>
        <translation>플랫폼 보온 시간(분): 출력이 끝난 뒤 플랫폼을 따뜻하게 유지하는 시간</translation>
    </message>
</context>
<context>
    <name>BrightnessWidget</name>
    <message>
        <source>Brightness</source>
        <translation>밝기</translation>
    </message>
</context>
<context>
    <name>BuildWidget</name>
    <message>
        <source>List</source>
        <translation>출력 목록</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>저장 공간</translation>
    </message>
    <message>
        <source>U Disk</source>
        <translation>USB 메모리</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>The memory is less than 200M, please manually delete some pictures, videos and model files</source>
        <translation>저장 공간이 200MB 미만입니다. 사진, 동영상, 모델 파일을 직접 삭제하세요</translation>
    </message>
    <message>
        <source>None</source>
        <translation>USB 없음</translation>
    </message>
</context>
<context>
    <name>CalibrationWidget</name>
    <message>
        <source>Level and calibration</source>
        <translation>레벨링 및 보정</translation>
    </message>
    <message>
        <source>Z Calibration</source>
        <translation>Z축 보정</translation>
    </message>
    <message>
        <source>Auto Level</source>
        <translation>자동 레벨링</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>프린터가 출력 중입니다. 먼저 일시 정지하세요</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>프린터가 출력 중입니다. 먼저 중지하세요!</translation>
    </message>
</context>
<context>
    <name>CameraGridWidget</name>
    <message>
        <source>All</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Fail!</source>
        <translation>실패!</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>성공했습니다!</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>파일 없음</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>USB 메모리를 다시 꽂아 주세요!</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>USB 메모리 공간이 부족합니다</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Copy Success!</source>
        <translation>복사 성공!</translation>
    </message>
    <message>
        <source>Copy Failed!</source>
        <translation>복사 실패!</translation>
    </message>
</context>
<context>
    <name>CameraPictureWidget</name>
    <message>
        <source>Picture</source>
        <translation>사진</translation>
    </message>
</context>
<context>
    <name>CameraWidget</name>
    <message>
        <source>Camera</source>
        <translation>카메라</translation>
    </message>
    <message>
        <source>Delay Video</source>
        <translation>타임랩스</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>사진</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>동영상</translation>
    </message>
    <message>
        <source>Video Display</source>
        <translation>실시간 보기</translation>
    </message>
    <message>
        <source>Delay interval</source>
        <translation>타임랩스 간격</translation>
    </message>
</context>
<context>
    <name>CheckUpdate</name>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>업데이트를 확인할 수 없습니다. 네트워크를 확인하세요</translation>
    </message>
    <message>
        <source>All packages are lastest versions!</source>
        <translation>모든 패키지가 최신 버전입니다!</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>다운로드 오류</translation>
    </message>
    <message>
        <source>Downing</source>
        <translation>다운로드 중</translation>
    </message>
    <message>
        <source>New version detected, do you want to upgrade?</source>
        <translation>새 버전이 있습니다. 업그레이드하시겠습니까?</translation>
    </message>
    <message>
        <source>Updating, do not power off!</source>
        <translation>업데이트 중입니다. 전원을 끄지 마세요!</translation>
    </message>
    <message>
        <source>Update completed, the device will be restarts</source>
        <translation>업데이트 완료. 장치가 다시 시작됩니다</translation>
    </message>
    <message>
        <source>update failed!, please try again!</source>
        <translation>업데이트 실패. 다시 시도하세요!</translation>
    </message>
    <message>
        <source>Update failed!</source>
        <translation>업데이트 실패!</translation>
    </message>
    <message>
        <source>Downloading Kernel Package ...</source>
        <translation>커널 패키지 다운로드 중 ...</translation>
    </message>
    <message>
        <source>Downloading Control Package ...</source>
        <translation>제어 패키지 다운로드 중 ...</translation>
    </message>
    <message>
        <source>Downloading Library Package ...</source>
        <translation>라이브러리 패키지 다운로드 중 ...</translation>
    </message>
    <message>
        <source>Downloading Software Package ...</source>
        <translation>소프트웨어 패키지 다운로드 중 ...</translation>
    </message>
</context>
<context>
    <name>CloudWidget</name>
    <message>
        <source>Cloud</source>
        <translation>클라우드</translation>
    </message>
    <message>
        <source>Quillmarch Cloud</source>
        <translation>Quillmarch 클라우드</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Registration code: </source>
        <translation>등록 코드: </translation>
    </message>
    <message>
        <source>Web site: </source>
        <translation>웹사이트: </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>please check the network</source>
        <translation>네트워크를 확인하세요</translation>
    </message>
    <message>
        <source>Polar Cloud</source>
        <translation>Polar Cloud</translation>
    </message>
    <message>
        <source>Account: </source>
        <translation>계정: </translation>
    </message>
    <message>
        <source>PIN: </source>
        <translation>PIN: </translation>
    </message>
    <message>
        <source>Please delete the printer in the cloud first</source>
        <translation>먼저 클라우드에서 프린터를 삭제하세요</translation>
    </message>
    <message>
        <source>Please enter the Polar Cloud account and PIN first</source>
        <translation>먼저 Polar Cloud 계정과 PIN을 입력하세요</translation>
    </message>
</context>
<context>
    <name>DelayIntervalWidget</name>
    <message>
        <source>Delay Interval</source>
        <translation>타임랩스 간격</translation>
    </message>
    <message>
        <source>The number of images is captured according to the model printing time. The larger the value is, the more photos are taken and the smaller the time interval for recording printing is</source>
        <translation>모델 출력 시간에 맞춰 사진을 촬영합니다. 값이 클수록 더 많은 사진을 찍고 출력 과정을 기록하는 간격이 짧아집니다</translation>
    </message>
    <message>
        <source>Note: The larger the value is, the more memory will be occupied after saving the delayed video.Recording will stop when memory is full</source>
        <translation>참고: 값이 클수록 저장되는 타임랩스 동영상이 더 많은 저장 공간을 차지합니다. 저장 공간이 가득 차면 녹화가 중지됩니다</translation>
    </message>
</context>
<context>
    <name>FilamentChangeWidget</name>
    <message>
        <source>Load</source>
        <translation>필라멘트 넣기</translation>
    </message>
    <message>
        <source>UnLoad</source>
        <translation>필라멘트 빼기</translation>
    </message>
    <message>
        <source>Custom Filament</source>
        <translation>사용자 지정 필라멘트</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>프린터가 출력 중입니다. 먼저 일시 정지하세요</translation>
    </message>
    <message>
        <source>Please set the extruder temperature</source>
        <translation>익스트루더 온도를 설정하세요</translation>
    </message>
    <message>
        <source>Heating</source>
        <translation>가열</translation>
    </message>
    <message>
        <source>Filament Loading has been canceled</source>
        <translation>필라멘트 넣기가 취소되었습니다</translation>
    </message>
    <message>
        <source>The nozzle is heated and the filament is being fed</source>
        <translation>노즐이 가열되어 필라멘트를 넣는 중입니다</translation>
    </message>
    <message>
        <source>After the nozzle is heated, press the nozzle platen, squeeze the filament downward, and then quickly pull it out from the nozzle</source>
        <translation>노즐이 가열되면 노즐 누름판을 누르고 필라멘트를 아래로 밀어낸 뒤 노즐에서 빠르게 빼내세요</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>When the print head is heating, please feed the filament into the print head&apos;s feed wheel as shown in the figure</source>
        <translation>프린트 헤드가 가열되는 동안 그림과 같이 필라멘트를 프린트 헤드의 피더 기어에 넣으세요</translation>
    </message>
</context>
<context>
    <name>FilamentClean</name>
    <message>
        <source>Clean</source>
        <translation>청소</translation>
    </message>
    <message>
        <source>When switching different materials, please be sure to fully clean the residual silk material inside the nozzle;The material with higher temperature is used for cleaning. For example, the printed material was PC before, but PLA needs to be printed now, the material PC with higher temperature is selected for cleaning.</source>
        <translation>다른 재료로 바꿀 때는 노즐 안에 남은 필라멘트를 반드시 깨끗이 청소하세요. 청소에는 온도가 더 높은 재료를 선택합니다. 예를 들어 이전에 PC로 출력했고 이제 PLA로 출력하려면 온도가 더 높은 PC를 선택해 청소합니다.</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>필라멘트</translation>
    </message>
    <message>
        <source>Please confirm that the new silk material has been loaded, and manually insert the new silk material into the wire feeding wheel;</source>
        <translation>새 필라멘트가 장착되었는지 확인하고 손으로 피더 기어에 끼워 넣으세요.</translation>
    </message>
    <message>
        <source>Note: Raw materials have been removed before cleaning, and new silk material has been inserted.</source>
        <translation>참고: 청소하기 전에 기존 필라멘트를 빼고 새 필라멘트를 넣어 두세요.</translation>
    </message>
    <message>
        <source>Current Filament: </source>
        <translation>현재 필라멘트: </translation>
    </message>
    <message>
        <source>Heating nozzle...</source>
        <translation>노즐 가열 중...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>프린터가 사용 중입니다</translation>
    </message>
    <message>
        <source>Spinning, remaining silk material cleaning...
 It is estimated that the cleaning will stop automatically after 5 minutes of cleaning</source>
        <translation>필라멘트를 밀어내 남은 재료를 청소하는 중...
 약 5분 후 자동으로 멈춥니다</translation>
    </message>
    <message>
        <source>Clean finished</source>
        <translation>청소가 완료되었습니다</translation>
    </message>
</context>
<context>
    <name>FilamentWidget</name>
    <message>
        <source>Load</source>
        <translation>필라멘트 넣기</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>빼기</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>청소</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>프린터가 출력 중입니다. 먼저 일시 정지하세요</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>프린터가 출력 중입니다. 먼저 중지하세요!</translation>
    </message>
</context>
<context>
    <name>FileListWidget</name>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>저장 공간</translation>
    </message>
    <message>
        <source>All</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>USB 메모리를 다시 꽂아 주세요!</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>파일 없음</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>파일 없음</translation>
    </message>
    <message>
        <source>Insufficient memory space, please delete some models, pictures and other files</source>
        <translation>저장 공간이 부족합니다. 모델, 사진 등의 파일을 삭제해 주세요</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>USB 메모리 공간이 부족합니다</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>실패했습니다!</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>성공했습니다!</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>Success to delete model.</source>
        <translation>모델을 삭제했습니다.</translation>
    </message>
    <message>
        <source>Fail to delete model, please try again later.</source>
        <translation>모델을 삭제하지 못했습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>There is no File!</source>
        <translation>파일이 없습니다!</translation>
    </message>
</context>
<context>
    <name>FilePreviewWidget</name>
    <message>
        <source>File exists</source>
        <translation>파일이 이미 있습니다</translation>
    </message>
    <message>
        <source>File name already exist in print list.</source>
        <translation>출력 목록에 같은 이름의 파일이 이미 있습니다.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>바꾸기</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>이름 변경</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>Model out of range</source>
        <translation>모델이 출력 범위를 벗어났습니다</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>성공</translation>
    </message>
    <message>
        <source>Success to add model to print list.</source>
        <translation>모델을 출력 목록에 추가했습니다.</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>실패</translation>
    </message>
    <message>
        <source>Fail to add model to print list, please try again later.</source>
        <translation>출력 목록에 모델을 추가하지 못했습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>print file error</source>
        <translation>출력 파일 오류</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>Right Filament usedup, please load</source>
        <translation>오른쪽 필라멘트가 다 떨어졌습니다. 필라멘트를 넣으세요</translation>
    </message>
    <message>
        <source>Fail to add model to print list: storage full</source>
        <translation>출력 목록에 모델을 추가하지 못했습니다: 저장 공간이 가득 찼습니다</translation>
    </message>
    <message>
        <source>print file error: storage full</source>
        <translation>출력 파일 오류: 저장 공간이 가득 찼습니다</translation>
    </message>
    <message>
        <source>print file error: a download or an upload is still writing a file of this name</source>
        <translation>출력 파일 오류: 다운로드 또는 업로드가 같은 이름의 파일을 아직 쓰고 있습니다</translation>
    </message>
</context>
<context>
    <name>HeaterFault</name>
    <message>
        <source>The motion board reports no usable temperature or an error.</source>
        <translation>모션 보드의 온도가 유효하지 않거나 오류가 있습니다.</translation>
    </message>
    <message>
        <source>The extruder did not heat up.</source>
        <translation>익스트루더가 가열되지 않았습니다.</translation>
    </message>
    <message>
        <source>The platform did not heat up.</source>
        <translation>플랫폼이 가열되지 않았습니다.</translation>
    </message>
    <message>
        <source>The extruder lost its temperature.</source>
        <translation>익스트루더가 온도를 유지하지 못했습니다.</translation>
    </message>
    <message>
        <source>The platform lost its temperature.</source>
        <translation>플랫폼이 온도를 유지하지 못했습니다.</translation>
    </message>
    <message>
        <source>The heaters were switched off.</source>
        <translation>히터를 껐습니다.</translation>
    </message>
    <message>
        <source>The print was stopped and the heaters switched off.</source>
        <translation>출력을 중지하고 히터를 껐습니다.</translation>
    </message>
    <message>
        <source>Work ended, heaters off.</source>
        <translation>작업 종료, 히터 끔.</translation>
    </message>
    <message>
        <source>The extruder got too hot.</source>
        <translation>익스트루더가 너무 뜨거워졌습니다.</translation>
    </message>
    <message>
        <source>The platform got too hot.</source>
        <translation>플랫폼이 너무 뜨거워졌습니다.</translation>
    </message>
</context>
<context>
    <name>HomeWidgets</name>
    <message>
        <source>Home</source>
        <translation>원점 복귀</translation>
    </message>
    <message>
        <source>I&apos;m homing! Please wait...</source>
        <translation>원점 복귀 중입니다! 잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Completed!</source>
        <translation>완료되었습니다!</translation>
    </message>
</context>
<context>
    <name>JobFailure</name>
    <message>
        <source>The print file cannot be opened: %1</source>
        <translation>출력 파일을 열 수 없습니다: %1</translation>
    </message>
    <message>
        <source>The print file cannot be read: %1</source>
        <translation>출력 파일을 읽을 수 없습니다: %1</translation>
    </message>
    <message>
        <source>The print file changed while it was printed</source>
        <translation>출력 중에 출력 파일이 변경되었습니다</translation>
    </message>
    <message>
        <source>The print file holds bytes that are not text (line %1)</source>
        <translation>출력 파일에 텍스트가 아닌 바이트가 있습니다(%1번째 줄)</translation>
    </message>
    <message>
        <source>The print file ended at line %1 of %2</source>
        <translation>출력 파일이 %1번째 줄에서 끝났습니다(전체 %2줄)</translation>
    </message>
    <message>
        <source>The print file gives no extruder temperature</source>
        <translation>출력 파일에 익스트루더 온도가 없습니다</translation>
    </message>
    <message>
        <source>The heaters did not reach the print temperature in time. The print was stopped.</source>
        <translation>히터가 제시간에 출력 온도에 도달하지 못했습니다. 출력이 중지되었습니다.</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>파일 또는 폴더가 없습니다</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>권한이 없습니다</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>입출력 오류</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>장치가 없습니다</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>장치 또는 주소가 없습니다</translation>
    </message>
    <message>
        <source>Stale file handle</source>
        <translation>파일 핸들이 무효가 되었습니다</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>열린 파일이 너무 많습니다</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>메모리를 할당할 수 없습니다</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>알 수 없는 오류</translation>
    </message>
    <message>
        <source>The job does not start: its number cannot be saved in the settings (%1)</source>
        <translation>작업을 시작하지 않습니다: 번호를 설정에 저장할 수 없음(%1)</translation>
    </message>
    <message>
        <source>The print file&apos;s header is damaged: its G-code would start at byte %1, inside the header or a preview image</source>
        <translation>출력 파일 헤더 손상: G-code가 %1번째 바이트, 헤더나 미리보기 이미지 안에서 시작합니다</translation>
    </message>
    <message>
        <source>The print file&apos;s header is damaged: its G-code would start at byte %1, past the file&apos;s end (%2 bytes)</source>
        <translation>파일 헤더 손상: G-code 시작(%1바이트)이 파일 끝(%2바이트) 뒤입니다</translation>
    </message>
    <message>
        <source>The print file&apos;s lines end in carriage returns without line feeds: nothing of it can be printed</source>
        <translation>출력 파일의 줄이 줄 바꿈 없이 캐리지 리턴으로 끝납니다: 아무것도 출력할 수 없습니다</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>읽기 전용 파일 시스템</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>장치에 남은 공간이 없습니다</translation>
    </message>
    <message>
        <source>The print file is not the one the resume record was made for: its content has changed. It is not resumed</source>
        <translation>출력 파일이 재개 기록이 만들어진 파일이 아닙니다: 내용이 바뀌었습니다. 재개하지 않습니다</translation>
    </message>
    <message>
        <source>The print ran to its end, but the motion board was lost while the head was parked: the head stands where the board stopped</source>
        <translation>출력은 끝났지만 헤드를 옮기는 중 모션 보드와의 연결이 끊겼습니다: 헤드는 멈춘 위치에 있습니다</translation>
    </message>
    <message>
        <source>The print ran to its end; a heater fault cut the park. Heaters off, head where it stopped.</source>
        <translation>출력은 끝났습니다. 히터 고장으로 헤드 이동이 중단되었습니다. 히터는 꺼졌고 헤드는 멈춘 자리에 있습니다.</translation>
    </message>
    <message>
        <source>Line %1 asks a heater for %2 degrees, beyond its limit of %3. The print was stopped.</source>
        <translation>%1번째 줄이 %2도를 요구합니다(한도 %3). 출력을 중지했습니다.</translation>
    </message>
    <message>
        <source>Not resumed: the record&apos;s line %1 is past the file&apos;s end (%2 lines). Put the file back, or print it anew.</source>
        <translation>출력 재개 안 함: %1번째 줄이 파일 끝(%2줄)을 넘습니다. 파일을 되돌리거나 다시 출력하세요.</translation>
    </message>
</context>
<context>
    <name>KeyboardItem</name>
    <message>
        <source>At most %1 characters: no more can be typed.</source>
        <translation>최대 %1자입니다. 더 입력할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>LanguageWidget</name>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
</context>
<context>
    <name>LevelPatternWidget</name>
    <message>
        <source>Auto Level</source>
        <translation>자동 레벨링</translation>
    </message>
    <message>
        <source>/  25</source>
        <translation>/  25</translation>
    </message>
    <message>
        <source>Face value: </source>
        <translation>측정값: </translation>
    </message>
    <message>
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>Auto leveling Complete!</source>
        <translation>자동 레벨링이 완료되었습니다!</translation>
    </message>
    <message>
        <source>The leveling data is abnormal. Check the sensor and try again</source>
        <translation>레벨링 데이터가 비정상입니다. 센서를 확인하고 다시 시도하세요</translation>
    </message>
    <message>
        <source>Clean the platform and ensure that there are no foreign bodies on the platform. Ensure that the sensor has no foreign bodies</source>
        <translation>플랫폼을 청소하고 플랫폼과 센서에 이물질이 없는지 확인하세요</translation>
    </message>
    <message>
        <source>Point %1 is %2 mm off the platform centre&apos;s height, beyond the %3 mm leveling can correct. Earlier data is kept.</source>
        <translation>%1번 지점이 중심과 %2 mm 차이로 보정 범위 %3 mm를 벗어남. 이전 데이터 유지.</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>모션 보드가 원점 복귀를 확인하지 않았습니다. 작업을 종료하고 히터를 껐습니다.</translation>
    </message>
    <message>
        <source>At X %1 mm, Y %2 mm the platform is %3 mm off the centre&apos;s height; leveling corrects %4 mm. Earlier data is kept.</source>
        <translation>X %1 mm, Y %2 mm 위치가 중심과 %3 mm 차이로 보정 범위 %4 mm를 벗어남. 이전 데이터 유지.</translation>
    </message>
</context>
<context>
    <name>MainWidget</name>
    <message>
        <source>preparing</source>
        <translation>준비 중</translation>
    </message>
    <message>
        <source>Resuming...</source>
        <translation>재개 중...</translation>
    </message>
    <message>
        <source>heating</source>
        <translation>가열 중</translation>
    </message>
    <message>
        <source>Remain Time: </source>
        <translation>남은 시간: </translation>
    </message>
    <message>
        <source>Build Time: </source>
        <translation>출력 시간: </translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>대기 중</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>출력 중</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>일시 정지 중...</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>일시 정지됨</translation>
    </message>
    <message>
        <source>Adjust Temperature</source>
        <translation>온도 조정</translation>
    </message>
    <message>
        <source>Pausing... please wait...</source>
        <translation>일시 정지 중... 잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Filament usedup</source>
        <translation>필라멘트가 다 떨어졌습니다</translation>
    </message>
    <message>
        <source>Right Filament usedup</source>
        <translation>오른쪽 필라멘트가 다 떨어졌습니다</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>Are you sure to abort printing?</source>
        <translation>출력을 중단하시겠습니까?</translation>
    </message>
    <message>
        <source>Coordinate abnormal, please reboot!</source>
        <translation>좌표 이상, 다시 시작하세요!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>Board link lost</source>
        <translation>모션 보드 연결이 끊어졌습니다</translation>
    </message>
    <message>
        <source>Board lost</source>
        <translation>모션 보드 이상</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>모션 보드가 원점 복귀를 확인하지 않았습니다. 작업을 종료하고 히터를 껐습니다.</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>The filament ran out. Load filament, then continue printing?</source>
        <translation>필라멘트가 다 떨어졌습니다. 필라멘트를 넣고 출력을 계속하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Serial No Response, Recovering</source>
        <translation>시리얼 응답 없음, 복구 중</translation>
    </message>
    <message>
        <source>File transferring</source>
        <translation>파일 전송 중</translation>
    </message>
    <message>
        <source>Transferring file</source>
        <translation>파일 전송 중</translation>
    </message>
    <message>
        <source>, Please waiting...</source>
        <translation>, 잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>파일 오류</translation>
    </message>
    <message>
        <source>Insufficient memory space, please delete some models, pictures and other files</source>
        <translation>저장 공간이 부족합니다. 모델, 사진 등의 파일을 삭제해 주세요</translation>
    </message>
    <message>
        <source>Serial Abnormal. Recovering...</source>
        <translation>시리얼 통신 이상. 복구 중...</translation>
    </message>
    <message>
        <source>The serial has been restored</source>
        <translation>시리얼 통신이 복구되었습니다</translation>
    </message>
    <message>
        <source>Restore failure, Please contact the after-sales service.</source>
        <translation>복구하지 못했습니다. 고객 서비스 센터에 문의하세요.</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>Power failure during last build! Do you want to continue printing?</source>
        <translation>지난 출력 중 정전이 발생했습니다! 계속 출력하시겠습니까?</translation>
    </message>
    <message>
        <source>The leveling data is abnormal, check the sensor and calibrate the sensor again or turn off the automatic leveling</source>
        <translation>레벨링 데이터가 비정상입니다. 센서를 확인하고 다시 보정하거나 자동 레벨링을 끄세요</translation>
    </message>
    <message>
        <source>Automatic shutdown after 300s</source>
        <translation>300초 후 자동으로 전원이 꺼집니다</translation>
    </message>
    <message>
        <source>Printing finished, time used</source>
        <translation>출력 완료, 소요 시간</translation>
    </message>
    <message>
        <source>Continue printing or not?</source>
        <translation>계속 출력하시겠습니까?</translation>
    </message>
    <message>
        <source>Please confirm that the platform has been cleaned and select to print</source>
        <translation>플랫폼이 깨끗한지 확인한 후 출력을 선택하세요</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>프린터가 출력 중입니다. 먼저 중지하세요!</translation>
    </message>
    <message>
        <source>shut down</source>
        <translation>전원 끄기</translation>
    </message>
    <message>
        <source>Sure to shou down?</source>
        <translation>전원을 끄시겠습니까?</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>업그레이드</translation>
    </message>
    <message>
        <source>Please lubricate and oil the linear guide rails, screw rods and linear shafts in the X, Y, Z-axis directions, and strictly follow the maintenance tutorial provided by the distributor during maintenance. If not, it will cause irreversible damage due to wear and tear. Maintained or not?</source>
        <translation>X, Y, Z축 방향의 리니어 가이드, 스크루 로드, 리니어 샤프트에 윤활유를 바르고, 정비할 때는 대리점에서 제공한 정비 안내를 반드시 따르십시오. 그렇지 않으면 마모로 인해 복구할 수 없는 손상이 생깁니다. 정비하셨습니까?</translation>
    </message>
    <message>
        <source>The power-loss record cannot be written (is the storage full?). This job has no power-loss protection.</source>
        <translation>정전 기록을 쓸 수 없습니다(저장 공간이 가득 찼습니까?). 이 작업은 정전 보호를 받지 않습니다.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: no print line was recorded.</source>
        <translation>지난 출력 중 정전이 발생했습니다! 기록된 출력 줄이 없어 재개할 수 없습니다.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its file was not found.</source>
        <translation>지난 출력 중 정전이 발생했습니다! 파일을 찾을 수 없어 재개할 수 없습니다.</translation>
    </message>
    <message>
        <source>Board link lost</source>
        <translation>모션 보드 연결이 끊어졌습니다</translation>
    </message>
    <message>
        <source>Board link lost. The print waits for it.</source>
        <translation>모션 보드 연결이 끊어졌습니다. 연결될 때까지 출력이 대기합니다.</translation>
    </message>
    <message>
        <source>The motion board restarted. The print was stopped.</source>
        <translation>모션 보드가 다시 시작되었습니다. 출력이 중지되었습니다.</translation>
    </message>
    <message>
        <source>The board link was lost and it cannot be told which line the board ran last. The print was stopped.</source>
        <translation>모션 보드 연결이 끊어져 마지막으로 실행한 줄을 알 수 없습니다. 출력이 중지되었습니다.</translation>
    </message>
    <message>
        <source>The resume record cannot be written (is the storage full?). An interrupted job cannot be resumed.</source>
        <translation>재개 기록을 쓸 수 없습니다(저장 공간이 가득 찼나요?). 중단된 작업은 재개할 수 없습니다.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its record belongs to another job.</source>
        <translation>지난 출력 중 정전이 발생했습니다! 기록이 다른 작업의 것이므로 재개할 수 없습니다.</translation>
    </message>
    <message>
        <source>The last build was interrupted! It is not resumed: its resume record belongs to an earlier job.</source>
        <translation>지난 출력이 중단되었습니다! 재개 기록이 이전 작업의 것이므로 재개하지 않습니다.</translation>
    </message>
    <message>
        <source>The extruder&apos;s preheating time is over: its heater is off.</source>
        <translation>익스트루더 예열 시간이 끝났습니다. 히터가 꺼졌습니다.</translation>
    </message>
    <message>
        <source>The platform&apos;s preheating time is over: its heater is off.</source>
        <translation>플랫폼 예열 시간이 끝났습니다. 히터가 꺼졌습니다.</translation>
    </message>
    <message>
        <source>The settings cannot be saved (%1). No print job can start.</source>
        <translation>설정을 저장할 수 없습니다(%1). 출력 작업을 시작할 수 없습니다.</translation>
    </message>
    <message>
        <source>The motion board stopped answering. The print was stopped.</source>
        <translation>모션 보드가 응답하지 않습니다. 출력이 중지되었습니다.</translation>
    </message>
    <message>
        <source>The motion board stopped answering. The work on the machine was ended and the heaters switched off.</source>
        <translation>모션 보드가 응답하지 않습니다. 장비 작업을 종료하고 히터를 껐습니다.</translation>
    </message>
    <message>
        <source>The motion board restarted. The work on the machine was ended and the heaters switched off.</source>
        <translation>모션 보드가 다시 시작되었습니다. 장비 작업을 종료하고 히터를 껐습니다.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its file now holds another model.</source>
        <translation>지난 출력 중 정전이 발생했습니다! 파일이 이제 다른 모델이므로 재개할 수 없습니다.</translation>
    </message>
    <message>
        <source>The end of this print could not be recorded: the storage cannot be written. If the next start offers to continue it, answer No.</source>
        <translation>출력 종료를 기록할 수 없습니다(쓰기 불가). 다음 시작 시 계속할지 물으면 아니요를 선택하세요.</translation>
    </message>
    <message>
        <source>The motion board reports no usable temperature or an error: the heaters stay off until it reports good readings again.</source>
        <translation>모션 보드의 온도가 유효하지 않거나 오류가 있습니다. 정상이 될 때까지 가열하지 않습니다.</translation>
    </message>
    <message>
        <source>The motion board reported a temperature that cannot be: nothing new heats until its readings are good again.</source>
        <translation>모션 보드가 불가능한 온도를 보고했습니다. 정상이 될 때까지 새로 가열하지 않습니다.</translation>
    </message>
    <message>
        <source>buildSize Z is error, please calibration z axis!</source>
        <translation>Z 높이 값이 잘못되었습니다. Z축을 보정하세요!</translation>
    </message>
    <message>
        <source>The platform was not heated to %1 °C: its limit is %2 °C.</source>
        <translation>플랫폼을 %1 °C로 가열하지 않았습니다: 한도는 %2 °C입니다.</translation>
    </message>
    <message>
        <source>The extruder was not heated to %1 °C: its limit is %2 °C.</source>
        <translation>익스트루더를 %1 °C로 가열하지 않았습니다: 한도는 %2 °C입니다.</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its record asks for a temperature beyond the heaters&apos; limits.</source>
        <translation>지난 출력 중 정전이 발생했습니다! 기록의 온도가 히터 한도를 넘으므로 재개할 수 없습니다.</translation>
    </message>
    <message>
        <source>The motion board does not answer: no work can start. Check its cable, or restart the printer.</source>
        <translation>모션 보드가 응답하지 않습니다. 작업을 시작할 수 없습니다. 케이블을 확인하거나 프린터를 다시 시작하세요.</translation>
    </message>
    <message>
        <source>A heater fault stands: no work can start until the readings are good again.</source>
        <translation>히터 고장이 계속되고 있습니다. 읽기 값이 정상이 될 때까지 작업을 시작할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>MaintenanceWidget</name>
    <message>
        <source>Copy Log</source>
        <translation>로그 복사</translation>
    </message>
    <message>
        <source>How to replace the extruder?</source>
        <translation>익스트루더는 어떻게 교체하나요?</translation>
    </message>
    <message>
        <source>What about the nozzle plug?</source>
        <translation>노즐이 막혔을 때는?</translation>
    </message>
    <message>
        <source>How to remove flexible platform steel plate?</source>
        <translation>플렉시블 플랫폼 강판은 어떻게 분리하나요?</translation>
    </message>
    <message>
        <source>What if the print film on the steel plate of flexible platform is damaged?</source>
        <translation>플렉시블 강판의 프린트 필름이 손상되면?</translation>
    </message>
    <message>
        <source>How to place flexible platform steel plate?</source>
        <translation>플렉시블 플랫폼 강판은 어떻게 장착하나요?</translation>
    </message>
    <message>
        <source>How to replace the HEPA air filter?</source>
        <translation>HEPA 공기 필터는 어떻게 교체하나요?</translation>
    </message>
    <message>
        <source>How to clean the wire debris in the chamber of the equipment?</source>
        <translation>챔버 안의 필라멘트 찌꺼기는 어떻게 청소하나요?</translation>
    </message>
    <message>
        <source>What about the sound of XY axis movement stuck?</source>
        <translation>XY축 이동 시 걸리는 소리가 나면?</translation>
    </message>
    <message>
        <source>How long should lead screw and guide rail be maintained?</source>
        <translation>리드 스크루와 가이드 레일은 얼마나 자주 관리하나요?</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>유지보수</translation>
    </message>
</context>
<context>
    <name>ManualCalibrationWidget</name>
    <message>
        <source>Z Calibration</source>
        <translation>Z축 보정</translation>
    </message>
    <message>
        <source>The extruder initializes the movement...</source>
        <translation>익스트루더 동작을 초기화하는 중...</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Please insert the leveling card between the nozzle and the platform, click Z button, slide the leveling card to feel the friction, indicating that the spacing (mm) is appropriate, click ok</source>
        <translation>레벨링 카드를 노즐과 플랫폼 사이에 넣고 Z 버튼을 누르세요. 카드를 밀어 약간의 마찰이 느껴지면 간격(mm)이 적절한 것입니다. 완료를 누르세요</translation>
    </message>
    <message>
        <source>Waring</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>z axis Printing height:</source>
        <translation>Z축 출력 높이: </translation>
    </message>
    <message>
        <source> Exceeding maximum limit, please try again</source>
        <translation> 최대 한도를 초과했습니다. 다시 시도하세요</translation>
    </message>
    <message>
        <source>Complete, z axis Printing height:</source>
        <translation>완료, Z축 출력 높이: </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>모션 보드가 원점 복귀를 확인하지 않았습니다. 작업을 종료하고 히터를 껐습니다.</translation>
    </message>
</context>
<context>
    <name>ManualWidget</name>
    <message>
        <source>No Fixed</source>
        <translation>끝까지</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>수동 조작</translation>
    </message>
    <message>
        <source>Current Position</source>
        <translation>현재 위치</translation>
    </message>
    <message>
        <source>I&apos;m homing! Please wait...</source>
        <translation>원점 복귀 중입니다! 잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>모션 보드가 원점 복귀를 확인하지 않았습니다. 작업을 종료하고 히터를 껐습니다.</translation>
    </message>
</context>
<context>
    <name>NamedMachineWidget</name>
    <message>
        <source>Machine Name</source>
        <translation>기기 이름</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
</context>
<context>
    <name>NetworkIPWidget</name>
    <message>
        <source>IP configure</source>
        <translation>IP 설정</translation>
    </message>
    <message>
        <source>Wired Network</source>
        <translation>유선 네트워크</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>연결 안 됨</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>자동</translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation>IP 주소:</translation>
    </message>
    <message>
        <source>Mask address:</source>
        <translation>서브넷 마스크:</translation>
    </message>
    <message>
        <source>Gateway address:</source>
        <translation>게이트웨이 주소:</translation>
    </message>
    <message>
        <source>dns:</source>
        <translation>DNS:</translation>
    </message>
    <message>
        <source>NetWork Set</source>
        <translation>네트워크 설정</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>연결됨</translation>
    </message>
</context>
<context>
    <name>NumKeyboardItem</name>
    <message>
        <source>Invalid IP address.</source>
        <translation>잘못된 IP 주소입니다.</translation>
    </message>
</context>
<context>
    <name>PictureListWidget</name>
    <message>
        <source>Delete Failed!</source>
        <translation>삭제 실패!</translation>
    </message>
    <message>
        <source>Delete Success!</source>
        <translation>삭제 성공!</translation>
    </message>
</context>
<context>
    <name>PlaceholderWidget</name>
    <message>
        <source>Printing</source>
        <translation>출력 중</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>출력</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>예열</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>일련번호</translation>
    </message>
    <message>
        <source>Print List</source>
        <translation>출력 목록</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>필라멘트</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>도구</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>미리보기</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>수동 조작</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>Printer Info</source>
        <translation>프린터 정보</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>클라우드</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>유지보수</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>로그 저장</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>플랫폼</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>핫스팟</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>이더넷</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>보정</translation>
    </message>
    <message>
        <source>Manual Calibration</source>
        <translation>수동 보정</translation>
    </message>
    <message>
        <source>Auto Level</source>
        <translation>자동 레벨링</translation>
    </message>
    <message>
        <source>Level Pattern</source>
        <translation>레벨링 패턴</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>원점 복귀</translation>
    </message>
    <message>
        <source>Nozzle Clean</source>
        <translation>노즐 청소</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>공기 필터</translation>
    </message>
    <message>
        <source>Box Temperature</source>
        <translation>챔버 온도</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>밝기</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>조명</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>카메라</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>사진</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>동영상</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>간격</translation>
    </message>
    <message>
        <source>Machine Name</source>
        <translation>기기 이름</translation>
    </message>
</context>
<context>
    <name>PlatformWidget</name>
    <message>
        <source>Platform</source>
        <translation>플랫폼</translation>
    </message>
    <message>
        <source>PEI Membrane: </source>
        <translation>PEI 시트: </translation>
    </message>
    <message>
        <source>Bule Membrane: </source>
        <translation>블루 시트: </translation>
    </message>
    <message>
        <source>Next</source>
        <translation>다음</translation>
    </message>
</context>
<context>
    <name>PlayVideoWidget</name>
    <message>
        <source>Video</source>
        <translation>동영상</translation>
    </message>
    <message>
        <source>Play Fail!</source>
        <translation>재생 실패!</translation>
    </message>
    <message>
        <source>Delete Failed!</source>
        <translation>삭제 실패!</translation>
    </message>
    <message>
        <source>Delete Success!</source>
        <translation>삭제 성공!</translation>
    </message>
</context>
<context>
    <name>PolarClient</name>
    <message>
        <source>Waiting for connection</source>
        <translation>연결 대기 중</translation>
    </message>
    <message>
        <source>Polar Cloud sent an invalid serial number.</source>
        <translation>Polar Cloud가 잘못된 일련번호를 보냈습니다.</translation>
    </message>
    <message>
        <source>The supplied e-mail or PIN
does not match an existing
Polar Cloud account or PIN.</source>
        <translation>입력한 이메일 또는 PIN이
기존 Polar Cloud 계정 또는
PIN과 일치하지 않습니다.</translation>
    </message>
    <message>
        <source>Printer already exists with
the MAC and it is not owned
by the supplied account.</source>
        <translation>이 MAC의 프린터가
이미 있으며 입력한
계정의 소유가 아닙니다.</translation>
    </message>
    <message>
        <source>The register command from the
printer is missing the required
mfg field.</source>
        <translation>프린터의 등록 명령에
필수 mfg 필드가
없습니다.</translation>
    </message>
    <message>
        <source>The mfg field in the register
command specifies an unrecognized
manufacture.</source>
        <translation>등록 명령의 mfg 필드가
알 수 없는 제조사를
지정합니다.</translation>
    </message>
    <message>
        <source>A server error of some sort
has occurred; try again in a bit.</source>
        <translation>서버 오류가 발생했습니다.
잠시 후 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>the printer was deleted
 in the cloud or has 
never registered</source>
        <translation>프린터가 클라우드에서
삭제되었거나
등록된 적이 없습니다</translation>
    </message>
    <message>
        <source>MAC has been registered,
or local and polar 
cloud key mismatches</source>
        <translation>MAC가 이미 등록되었거나
로컬과 Polar 클라우드
키가 일치하지 않습니다</translation>
    </message>
</context>
<context>
    <name>PopupItem</name>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>Update Log:</source>
        <translation>업데이트 내역:</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>현재</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>PreheatItem</name>
    <message>
        <source>Heating</source>
        <translation>가열</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>PreheatWidget</name>
    <message>
        <source>Extruder</source>
        <translation>익스트루더</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>플랫폼</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>Preheating was stopped: the motion board restarted or failed.</source>
        <translation>예열이 중지되었습니다: 모션 보드가 다시 시작되었거나 고장났습니다.</translation>
    </message>
</context>
<context>
    <name>PrintListWidget</name>
    <message>
        <source>List</source>
        <translation>출력 목록</translation>
    </message>
    <message>
        <source>There is no historical record</source>
        <translation>기록이 없습니다</translation>
    </message>
    <message>
        <source>All</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>There is no File!</source>
        <translation>파일이 없습니다!</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Success to delete model.</source>
        <translation>모델을 삭제했습니다.</translation>
    </message>
    <message>
        <source>Fail to delete model, please try again later.</source>
        <translation>모델을 삭제하지 못했습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>파일 없음</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>USB 메모리를 다시 꽂아 주세요!</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>USB 메모리 공간이 부족합니다</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Copy to disk failed!, please try again later.</source>
        <translation>디스크로 복사하지 못했습니다. 나중에 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>Copy Success</source>
        <translation>복사 완료</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>파일 없음</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>실패했습니다!</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>성공했습니다!</translation>
    </message>
</context>
<context>
    <name>PrinterInfoWidget</name>
    <message>
        <source>Camera</source>
        <translation>카메라</translation>
    </message>
</context>
<context>
    <name>PrinterQMCloud</name>
    <message>
        <source>Fail to download model</source>
        <translation>모델 다운로드 실패</translation>
    </message>
    <message>
        <source>Cloud tasks downloading...</source>
        <translation>클라우드 작업 다운로드 중...</translation>
    </message>
    <message>
        <source>Fail to download model: storage full</source>
        <translation>모델 다운로드 실패: 저장 공간이 가득 찼습니다</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cloud tasks downloading...</source>
        <translation>클라우드 작업 다운로드 중...</translation>
    </message>
    <message>
        <source>Fail to download model</source>
        <translation>모델 다운로드 실패</translation>
    </message>
    <message>
        <source>Fail to download model: storage full</source>
        <translation>모델 다운로드 실패: 저장 공간이 가득 찼습니다</translation>
    </message>
    <message>
        <source>Fail to download model: size unknown</source>
        <translation>모델 다운로드 실패: 크기를 알 수 없습니다</translation>
    </message>
</context>
<context>
    <name>ReplaceExtruderWidget</name>
    <message>
        <source>How to replace the nozzle?</source>
        <translation>노즐은 어떻게 교체하나요?</translation>
    </message>
    <message>
        <source>Screw</source>
        <translation>나사</translation>
    </message>
    <message>
        <source>1. Loosen the fixing screw according to the picture and remove the nozzle assembly downward</source>
        <translation>1. 그림과 같이 고정 나사를 풀고 노즐 어셈블리를 아래로 빼냅니다</translation>
    </message>
    <message>
        <source>2. Install the new nozzle assembly</source>
        <translation>2. 새 노즐 어셈블리를 장착합니다</translation>
    </message>
    <message>
        <source>What about the nozzle plug?</source>
        <translation>노즐이 막혔을 때는?</translation>
    </message>
    <message>
        <source>Method 1: Preheat the nozzle, heat the nozzle to the temperature of the material used, pull out the wire guide tube, press the handle, pull out the wire material, and insert the needle into the nozzle for dredging</source>
        <translation>방법 1: 노즐을 사용 재료의 온도로 예열하고 가이드 튜브를 뺀 뒤 핸들을 눌러 필라멘트를 빼내고, 니들을 노즐에 넣어 뚫어 줍니다</translation>
    </message>
    <message>
        <source>Method 2: Method 1 is invalid. Replace the nozzle assembly by referring to the disassembly method of the nozzle assembly</source>
        <translation>방법 2: 방법 1로 해결되지 않으면 노즐 어셈블리 분리 방법을 참고하여 노즐 어셈블리를 교체하세요</translation>
    </message>
    <message>
        <source>How to remove flexible platform steel plate?</source>
        <translation>플렉시블 플랫폼 강판은 어떻게 분리하나요?</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>잠금</translation>
    </message>
    <message>
        <source>unlock</source>
        <translation>잠금 해제</translation>
    </message>
    <message>
        <source>Please rotate the lock by 180 degrees according to the picture to remove the platform steel plate</source>
        <translation>그림과 같이 잠금을 180도 돌려 플랫폼 강판을 분리하세요</translation>
    </message>
    <message>
        <source>Note: After printing, the printing platform is in a high temperature state due to the nozzle, so it is recommended to take the model after cooling. It is recommended to remove the model after removing the platform steel plate, and operate it outside the cabin as far as possible</source>
        <translation>참고: 출력 직후에는 플랫폼이 뜨거우므로 식은 뒤 모델을 꺼내세요. 강판을 분리한 뒤 모델을 떼어 내고, 가능하면 챔버 밖에서 작업하세요</translation>
    </message>
    <message>
        <source>What if the print film on the steel plate of flexible platform is damaged?</source>
        <translation>플렉시블 강판의 프린트 필름이 손상되면?</translation>
    </message>
    <message>
        <source>The platform plate needs to be replaced completely. Please replace the new flexible platform plate</source>
        <translation>플랫폼 판 전체를 교체해야 합니다. 새 플렉시블 플랫폼 판으로 교체하세요</translation>
    </message>
    <message>
        <source>How to place flexible platform steel plate?</source>
        <translation>플렉시블 플랫폼 강판은 어떻게 장착하나요?</translation>
    </message>
    <message>
        <source>1. Install the flexible steel plate on the platform, and insert four spring buckles into the rear end</source>
        <translation>1. 플렉시블 강판을 플랫폼에 올리고 스프링 버클 4개를 뒤쪽 끝에 끼웁니다</translation>
    </message>
    <message>
        <source>2. Rotate the lock 90 degrees to press the flexible steel plate</source>
        <translation>2. 잠금을 90도 돌려 강판을 고정합니다</translation>
    </message>
    <message>
        <source>How to replace the HEPA air filter?</source>
        <translation>HEPA 공기 필터는 어떻게 교체하나요?</translation>
    </message>
    <message>
        <source>Please press the handle as shown to open the cover, remove the HEPA filter and put in the new filter</source>
        <translation>그림과 같이 손잡이를 눌러 덮개를 열고 HEPA 필터를 꺼낸 뒤 새 필터를 넣으세요</translation>
    </message>
    <message>
        <source>Note: If the device is frequently used, it is recommended to replace it every 15 days</source>
        <translation>참고: 자주 사용하는 경우 15일마다 교체하는 것을 권장합니다</translation>
    </message>
    <message>
        <source>How to clean the wire debris in the chamber of the equipment?</source>
        <translation>챔버 안의 필라멘트 찌꺼기는 어떻게 청소하나요?</translation>
    </message>
    <message>
        <source>It is necessary to clean the residual silk material in the cavity in time, because the amount of silk material will interfere with the Z axis, which may lead to poor accuracy or abnormal printing</source>
        <translation>챔버 안에 남은 필라멘트는 제때 청소해야 합니다. 쌓이면 Z축에 간섭하여 정밀도 저하나 출력 이상이 생길 수 있습니다</translation>
    </message>
    <message>
        <source>1. Move the platform to the top 
2. Clean the debris from the cavity with a cleaning brush</source>
        <translation>1. 플랫폼을 맨 위로 이동합니다 
2. 청소 솔로 챔버의 찌꺼기를 제거합니다</translation>
    </message>
    <message>
        <source>What about the sound of XY axis movement stuck?</source>
        <translation>XY축 이동 시 걸리는 소리가 나면?</translation>
    </message>
    <message>
        <source>1. Please first confirm whether the XY axis is abnormal, such as the XY axis is not vertical, there is deformation, foreign body stuck 
2. Use lubricating oil smear, move back and forth to check whether there is abnormal sound 
3. The above investigation can not be done, please shoot relevant video, continuous official after-sales service of local dealers or Orvane after-sales service: service@orvane.com</source>
        <translation>1. 먼저 XY축에 이상이 없는지 확인하세요(XY축이 직각이 아님, 변형, 이물질 끼임 등) 
2. 윤활유를 바르고 앞뒤로 움직여 이상한 소리가 나는지 확인하세요 
3. 위 방법으로 해결되지 않으면 관련 영상을 촬영하여 현지 대리점의 공식 A/S 또는 Orvane A/S에 문의하세요: service@orvane.com</translation>
    </message>
    <message>
        <source>How long should lead screw and guide rail be maintained?</source>
        <translation>리드 스크루와 가이드 레일은 얼마나 자주 관리하나요?</translation>
    </message>
    <message>
        <source>It is recommended to apply lubricating oil to the guide screw every 1 month.Please pay attention to whether the guide rail is contaminated with foreign matter before applying, and clean it up in advance</source>
        <translation>리드 스크루에는 한 달에 한 번 윤활유를 바르는 것을 권장합니다. 바르기 전에 가이드 레일에 이물질이 있는지 확인하고 먼저 청소하세요</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>유지보수</translation>
    </message>
</context>
<context>
    <name>SaveLogWidget</name>
    <message>
        <source>Save Log</source>
        <translation>로그 저장</translation>
    </message>
    <message>
        <source>Please Press the Start button after inserting the U Stick</source>
        <translation>USB 메모리를 꽂은 뒤 시작 버튼을 누르세요</translation>
    </message>
    <message>
        <source>Copy Log</source>
        <translation>로그 복사</translation>
    </message>
    <message>
        <source>No u disk is detected, please insert u disk</source>
        <translation>USB 메모리가 감지되지 않았습니다. USB 메모리를 꽂으세요</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>USB 메모리 공간이 부족합니다</translation>
    </message>
    <message>
        <source>Saving log, please wait...</source>
        <translation>로그를 저장하는 중입니다. 잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Log saved failed!</source>
        <translation>로그 저장에 실패했습니다!</translation>
    </message>
    <message>
        <source>Log saved successfully</source>
        <translation>로그를 저장했습니다</translation>
    </message>
</context>
<context>
    <name>SerialNumberWidget</name>
    <message>
        <source>Serial Number: </source>
        <translation>일련번호: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Machine Name</source>
        <translation>기기 이름</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>공기 필터</translation>
    </message>
    <message>
        <source>Pl-Heat Preservation</source>
        <translation>플랫폼 보온</translation>
    </message>
    <message>
        <source>Box Light</source>
        <translation>챔버 조명</translation>
    </message>
    <message>
        <source>Filament Check</source>
        <translation>필라멘트 감지</translation>
    </message>
    <message>
        <source>Power Off Continue</source>
        <translation>정전 후 이어서 출력</translation>
    </message>
    <message>
        <source>Auto Shut Down</source>
        <translation>자동 전원 끄기</translation>
    </message>
    <message>
        <source>brightness Settings</source>
        <translation>밝기 설정</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>공장 초기화</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>켜짐</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>꺼짐</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>Sure print compelete shot down?</source>
        <translation>출력이 끝나면 전원을 끄시겠습니까?</translation>
    </message>
    <message>
        <source>Whether to restore factory Settings</source>
        <translation>공장 초기화를 하시겠습니까?</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 분</translation>
    </message>
</context>
<context>
    <name>StatusWidget</name>
    <message>
        <source>Status</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>UnLoad</source>
        <translation>필라멘트 없음</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>필라멘트 있음</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>꺼짐</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>켜짐</translation>
    </message>
    <message>
        <source>Off </source>
        <translation>꺼짐</translation>
    </message>
    <message>
        <source>On</source>
        <translation>켜짐</translation>
    </message>
</context>
<context>
    <name>ToolWidget</name>
    <message>
        <source>Level and Calibration</source>
        <translation>레벨링 및 보정</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>원점 복귀</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>수동 조작</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>네트워크</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>클라우드</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>카메라</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>status</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>유지보수</translation>
    </message>
    <message>
        <source>upgrade</source>
        <translation>업그레이드</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>도구</translation>
    </message>
</context>
<context>
    <name>UpdateWidget</name>
    <message>
        <source>Update</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>checking,please wait...</source>
        <translation>확인 중입니다. 잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>업데이트를 확인할 수 없습니다. 네트워크를 확인하세요</translation>
    </message>
</context>
<context>
    <name>Utils</name>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1시간 %2분</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1분 %2초</translation>
    </message>
</context>
<context>
    <name>VideoDisplayWidget</name>
    <message>
        <source>Browsing...</source>
        <translation>보는 중...</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>상태:</translation>
    </message>
    <message>
        <source>Photo Finish</source>
        <translation>촬영 완료</translation>
    </message>
</context>
<context>
    <name>WifiApWidget</name>
    <message>
        <source>WLan Hotspot</source>
        <translation>Wi-Fi 핫스팟</translation>
    </message>
    <message>
        <source>WLan Hotspot closed</source>
        <translation>Wi-Fi 핫스팟이 꺼져 있습니다</translation>
    </message>
    <message>
        <source>SSID:     </source>
        <translation>네트워크 이름:     </translation>
    </message>
    <message>
        <source>Password:     </source>
        <translation>비밀번호:     </translation>
    </message>
    <message>
        <source>IP Address:     </source>
        <translation>IP 주소:     </translation>
    </message>
    <message>
        <source>Set Hotspot</source>
        <translation>핫스팟 설정</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>네트워크 이름:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>비밀번호:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Password too short</source>
        <translation>비밀번호가 너무 짧습니다</translation>
    </message>
    <message>
        <source>Password is less than 8 characters</source>
        <translation>비밀번호가 8자 미만입니다</translation>
    </message>
    <message>
        <source>SSID is null!</source>
        <translation>네트워크 이름이 비어 있습니다!</translation>
    </message>
    <message>
        <source>Invalid hotspot name or password</source>
        <translation>핫스팟 이름 또는 비밀번호가 잘못되었습니다</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>성공했습니다!</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>실패했습니다!</translation>
    </message>
</context>
<context>
    <name>WlanWidget</name>
    <message>
        <source>Network</source>
        <translation>네트워크</translation>
    </message>
    <message>
        <source>Available wifi</source>
        <translation>사용 가능한 Wi-Fi</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>기타</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>이름:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>비밀번호:</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>scanning...</source>
        <translation>검색 중...</translation>
    </message>
    <message>
        <source>Available wifi closed</source>
        <translation>Wi-Fi가 꺼져 있습니다</translation>
    </message>
    <message>
        <source>The SSID has been connected</source>
        <translation>이 네트워크에 이미 연결되어 있습니다</translation>
    </message>
    <message>
        <source>Wifi Connect</source>
        <translation>Wi-Fi 연결</translation>
    </message>
    <message>
        <source>Connecting,please wait</source>
        <translation>연결 중입니다. 잠시 기다려 주세요</translation>
    </message>
    <message>
        <source>Password too short</source>
        <translation>비밀번호가 너무 짧습니다</translation>
    </message>
    <message>
        <source>Password is less than 8 characters</source>
        <translation>비밀번호가 8자 미만입니다</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>연결됨</translation>
    </message>
    <message>
        <source>Connect timeout!</source>
        <translation>연결 시간이 초과되었습니다!</translation>
    </message>
    <message>
        <source>Forget SSID</source>
        <translation>네트워크 삭제</translation>
    </message>
    <message>
        <source>Forget SSID, Are you sure?</source>
        <translation>이 네트워크를 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>실패했습니다!</translation>
    </message>
</context>
<context>
    <name>default</name>
    <message>
        <source>Chinese</source>
        <translation>중국어</translation>
    </message>
    <message>
        <source>English</source>
        <translation>영어</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>일본어</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>독일어</translation>
    </message>
    <message>
        <source>Francais</source>
        <translation>프랑스어</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>스페인어</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>한국어</translation>
    </message>
    <message>
        <source>metric unit</source>
        <translation>미터법 단위</translation>
    </message>
    <message>
        <source>english unit</source>
        <translation>야드파운드법 단위</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>알 수 없음</translation>
    </message>
</context>
</TS>
