<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutWidget</name>
    <message>
        <source>Machine Type:</source>
        <translation>机器型号：</translation>
    </message>
    <message>
        <source>Machine Name:</source>
        <translation>机器名称：</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>软件版本：</translation>
    </message>
    <message>
        <source>Firmware Version:</source>
        <translation>固件版本：</translation>
    </message>
    <message>
        <source>Update Time:</source>
        <translation>更新日期：</translation>
    </message>
    <message>
        <source>Build Volume:</source>
        <translation>打印尺寸：</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>使用时长：</translation>
    </message>
    <message>
        <source>Extruder Number:</source>
        <translation>挤出头数量：</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>序列号：</translation>
    </message>
    <message>
        <source>Ethernet IP:</source>
        <translation>有线IP：</translation>
    </message>
    <message>
        <source>WiFi IP:</source>
        <translation>Wi-Fi IP：</translation>
    </message>
    <message>
        <source>Registration Code:</source>
        <translation>注册码：</translation>
    </message>
    <message>
        <source>Polar Code:</source>
        <translation>Polar码：</translation>
    </message>
    <message>
        <source>Filament Used:</source>
        <translation>耗材用量：</translation>
    </message>
    <message>
        <source>Ethernet MAC:</source>
        <translation>有线MAC：</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>m</source>
        <translation>米</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 小时</translation>
    </message>
</context>
<context>
    <name>AirFilterWidget</name>
    <message>
        <source>Air Filter</source>
        <translation>空气过滤</translation>
    </message>
    <message>
        <source>Open the air filter button, and the filter will be turned on after printing</source>
        <translation>打开空气过滤开关，打印结束后将开启过滤</translation>
    </message>
    <message>
        <source>Manual Filtering</source>
        <translation>手动过滤</translation>
    </message>
    <message>
        <source>Click the Filter button to manually start the filter, and the filter will stop automatically after completion</source>
        <translation>点击过滤按钮手动开启过滤，完成后将自动停止</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>过滤</translation>
    </message>
    <message>
        <source>Filtering...</source>
        <translation>正在过滤...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>remain Time:</source>
        <translation>剩余时间：</translation>
    </message>
</context>
<context>
    <name>AutolevelWidget</name>
    <message>
        <source>Auto Level</source>
        <translation>自动调平</translation>
    </message>
    <message>
        <source>Auto leveling</source>
        <translation>自动调平</translation>
    </message>
    <message>
        <source>If this function is enabled, the auxiliary leveling data will be recorded and applied during printing</source>
        <translation>开启此功能后，将记录辅助调平数据并在打印时应用</translation>
    </message>
    <message>
        <source>Leveling Before Printing</source>
        <translation>打印前调平</translation>
    </message>
    <message>
        <source>With this function enabled, the printer will perform auxiliary leveling before printing</source>
        <translation>开启此功能后，打印机将在打印前进行辅助调平</translation>
    </message>
    <message>
        <source>Grid Data</source>
        <translation>网格数据</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>调平</translation>
    </message>
</context>
<context>
    <name>BaseWidget</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>打印机忙碌中</translation>
    </message>
    <message>
        <source>The motion board does not answer: no work can start. Check its cable, or restart the printer.</source>
        <translation>运动控制板无响应：
无法开始任何工作。
请检查其连接线，或重启打印机。</translation>
    </message>
    <message>
        <source>A heater fault stands: no work can start until the readings are good again.</source>
        <translation>加热器故障仍在：
读数恢复正常前，无法开始工作。</translation>
    </message>
</context>
<context>
    <name>BoxLightWidget</name>
    <message>
        <source>Box Light</source>
        <translation>箱体照明</translation>
    </message>
</context>
<context>
    <name>BoxTemperatureWidget</name>
    <message>
        <source>Platform Preservation</source>
        <translation>平台保温</translation>
    </message>
    <message>
        <source>Platform insulation duration (min): duration of platform insulation after printing</source>
        <translation>平台保温时长（分钟）：打印结束后平台保温的时间</translation>
    </message>
</context>
<context>
    <name>BrightnessWidget</name>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
</context>
<context>
    <name>BuildWidget</name>
    <message>
        <source>List</source>
        <translation>打印列表</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>存储</translation>
    </message>
    <message>
        <source>U Disk</source>
        <translation>U盘</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The memory is less than 200M, please manually delete some pictures, videos and model files</source>
        <translation>存储空间不足200M，请手动删除部分图片、视频和模型文件</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无U盘</translation>
    </message>
</context>
<context>
    <name>CalibrationWidget</name>
    <message>
        <source>Level and calibration</source>
        <translation>调平与校准</translation>
    </message>
    <message>
        <source>Z Calibration</source>
        <translation>Z轴校准</translation>
    </message>
    <message>
        <source>Auto Level</source>
        <translation>自动调平</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>打印机正在打印，请先暂停</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>打印机正在打印，请先停止！</translation>
    </message>
</context>
<context>
    <name>CameraGridWidget</name>
    <message>
        <source>All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>确定要删除吗？</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>请稍候...</translation>
    </message>
    <message>
        <source>Fail!</source>
        <translation>失败！</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>成功！</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>无文件</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>请重新插入U盘！</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>U盘空间不足</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Copy Success!</source>
        <translation>复制成功！</translation>
    </message>
    <message>
        <source>Copy Failed!</source>
        <translation>复制失败！</translation>
    </message>
</context>
<context>
    <name>CameraPictureWidget</name>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
</context>
<context>
    <name>CameraWidget</name>
    <message>
        <source>Camera</source>
        <translation>摄像头</translation>
    </message>
    <message>
        <source>Delay Video</source>
        <translation>延时摄影</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Video Display</source>
        <translation>实时画面</translation>
    </message>
    <message>
        <source>Delay interval</source>
        <translation>延时间隔</translation>
    </message>
</context>
<context>
    <name>CheckUpdate</name>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>无法检查更新，请检查网络</translation>
    </message>
    <message>
        <source>All packages are lastest versions!</source>
        <translation>所有软件包均为最新版本！</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>下载错误</translation>
    </message>
    <message>
        <source>Downing</source>
        <translation>正在下载</translation>
    </message>
    <message>
        <source>New version detected, do you want to upgrade?</source>
        <translation>检测到新版本，是否升级？</translation>
    </message>
    <message>
        <source>Updating, do not power off!</source>
        <translation>正在更新，请勿断电！</translation>
    </message>
    <message>
        <source>Update completed, the device will be restarts</source>
        <translation>更新完成，设备即将重启</translation>
    </message>
    <message>
        <source>update failed!, please try again!</source>
        <translation>更新失败，请重试！</translation>
    </message>
    <message>
        <source>Update failed!</source>
        <translation>更新失败！</translation>
    </message>
    <message>
        <source>Downloading Kernel Package ...</source>
        <translation>正在下载内核包 ...</translation>
    </message>
    <message>
        <source>Downloading Control Package ...</source>
        <translation>正在下载控制板包 ...</translation>
    </message>
    <message>
        <source>Downloading Library Package ...</source>
        <translation>正在下载库包 ...</translation>
    </message>
    <message>
        <source>Downloading Software Package ...</source>
        <translation>正在下载软件包 ...</translation>
    </message>
</context>
<context>
    <name>CloudWidget</name>
    <message>
        <source>Cloud</source>
        <translation>云服务</translation>
    </message>
    <message>
        <source>Quillmarch Cloud</source>
        <translation>Quillmarch 云</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Registration code: </source>
        <translation>注册码：</translation>
    </message>
    <message>
        <source>Web site: </source>
        <translation>网址：</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>please check the network</source>
        <translation>请检查网络</translation>
    </message>
    <message>
        <source>Polar Cloud</source>
        <translation>Polar Cloud</translation>
    </message>
    <message>
        <source>Account: </source>
        <translation>账号：</translation>
    </message>
    <message>
        <source>PIN: </source>
        <translation>PIN：</translation>
    </message>
    <message>
        <source>Please delete the printer in the cloud first</source>
        <translation>请先在云端删除该打印机</translation>
    </message>
    <message>
        <source>Please enter the Polar Cloud account and PIN first</source>
        <translation>请先输入 Polar Cloud 账号和 PIN 码</translation>
    </message>
</context>
<context>
    <name>DelayIntervalWidget</name>
    <message>
        <source>Delay Interval</source>
        <translation>延时间隔</translation>
    </message>
    <message>
        <source>The number of images is captured according to the model printing time. The larger the value is, the more photos are taken and the smaller the time interval for recording printing is</source>
        <translation>按模型打印时间均匀拍摄照片。数值越大，拍摄的照片越多，记录打印过程的时间间隔越短</translation>
    </message>
    <message>
        <source>Note: The larger the value is, the more memory will be occupied after saving the delayed video.Recording will stop when memory is full</source>
        <translation>注意：数值越大，保存的延时视频占用的存储空间越多。存储空间满时将停止录制</translation>
    </message>
</context>
<context>
    <name>FilamentChangeWidget</name>
    <message>
        <source>Load</source>
        <translation>进料</translation>
    </message>
    <message>
        <source>UnLoad</source>
        <translation>退料</translation>
    </message>
    <message>
        <source>Custom Filament</source>
        <translation>自定义耗材</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>打印机正在打印，请先暂停</translation>
    </message>
    <message>
        <source>Please set the extruder temperature</source>
        <translation>请设置挤出头温度</translation>
    </message>
    <message>
        <source>Heating</source>
        <translation>加热</translation>
    </message>
    <message>
        <source>Filament Loading has been canceled</source>
        <translation>已取消进料</translation>
    </message>
    <message>
        <source>The nozzle is heated and the filament is being fed</source>
        <translation>喷嘴已加热，正在进料</translation>
    </message>
    <message>
        <source>After the nozzle is heated, press the nozzle platen, squeeze the filament downward, and then quickly pull it out from the nozzle</source>
        <translation>喷嘴加热后，按下喷嘴压板，将耗材向下挤出，然后迅速将其从喷嘴中拔出</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>When the print head is heating, please feed the filament into the print head&apos;s feed wheel as shown in the figure</source>
        <translation>打印头加热时，请按图示将耗材送入打印头的送料轮</translation>
    </message>
</context>
<context>
    <name>FilamentClean</name>
    <message>
        <source>Clean</source>
        <translation>清洁</translation>
    </message>
    <message>
        <source>When switching different materials, please be sure to fully clean the residual silk material inside the nozzle;The material with higher temperature is used for cleaning. For example, the printed material was PC before, but PLA needs to be printed now, the material PC with higher temperature is selected for cleaning.</source>
        <translation>更换不同材料时，请务必将喷嘴内残留的耗材清理干净；清洁时选择温度较高的材料。例如之前打印的是PC，现在需要打印PLA，则选择温度较高的PC进行清洁。</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>耗材</translation>
    </message>
    <message>
        <source>Please confirm that the new silk material has been loaded, and manually insert the new silk material into the wire feeding wheel;</source>
        <translation>请确认已装入新耗材，并手动将新耗材插入送料轮；</translation>
    </message>
    <message>
        <source>Note: Raw materials have been removed before cleaning, and new silk material has been inserted.</source>
        <translation>注意：清洁前请先退出原有耗材，并插入新的耗材。</translation>
    </message>
    <message>
        <source>Current Filament: </source>
        <translation>当前耗材：</translation>
    </message>
    <message>
        <source>Heating nozzle...</source>
        <translation>正在加热喷嘴...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>打印机忙碌中</translation>
    </message>
    <message>
        <source>Spinning, remaining silk material cleaning...
 It is estimated that the cleaning will stop automatically after 5 minutes of cleaning</source>
        <translation>正在挤料，清理残留耗材中...
 预计清洁5分钟后自动停止</translation>
    </message>
    <message>
        <source>Clean finished</source>
        <translation>清洁完成</translation>
    </message>
</context>
<context>
    <name>FilamentWidget</name>
    <message>
        <source>Load</source>
        <translation>进料</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>退料</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>清洁</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>打印机正在打印，请先暂停</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>打印机正在打印，请先停止！</translation>
    </message>
</context>
<context>
    <name>FileListWidget</name>
    <message>
        <source>USB</source>
        <translation>U盘</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>存储</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>请重新插入U盘！</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>请稍候...</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>无文件</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>无文件</translation>
    </message>
    <message>
        <source>Insufficient memory space, please delete some models, pictures and other files</source>
        <translation>存储空间不足，
请删除部分模型、图片等文件</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>U盘空间不足</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>失败！</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>成功！</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>确定要删除吗？</translation>
    </message>
    <message>
        <source>Success to delete model.</source>
        <translation>模型已删除。</translation>
    </message>
    <message>
        <source>Fail to delete model, please try again later.</source>
        <translation>删除模型失败，请稍后重试。</translation>
    </message>
    <message>
        <source>There is no File!</source>
        <translation>没有文件！</translation>
    </message>
</context>
<context>
    <name>FilePreviewWidget</name>
    <message>
        <source>File exists</source>
        <translation>文件已存在</translation>
    </message>
    <message>
        <source>File name already exist in print list.</source>
        <translation>打印列表中已存在同名文件。</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>请稍候...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Model out of range</source>
        <translation>模型超出打印范围</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Success to add model to print list.</source>
        <translation>模型已添加到打印列表。</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Fail to add model to print list, please try again later.</source>
        <translation>添加模型到打印列表失败，
请稍后重试。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>print file error</source>
        <translation>打印文件错误</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Right Filament usedup, please load</source>
        <translation>右侧耗材已用完，请装入耗材</translation>
    </message>
    <message>
        <source>Fail to add model to print list: storage full</source>
        <translation>添加模型到打印列表失败：存储空间已满</translation>
    </message>
    <message>
        <source>print file error: storage full</source>
        <translation>打印文件错误：存储空间已满</translation>
    </message>
    <message>
        <source>print file error: a download or an upload is still writing a file of this name</source>
        <translation>打印文件错误：下载或上传仍在写入同名文件</translation>
    </message>
</context>
<context>
    <name>HeaterFault</name>
    <message>
        <source>The motion board reports no usable temperature or an error.</source>
        <translation>运动控制板没有给出可用的温度
或报告了错误。</translation>
    </message>
    <message>
        <source>The extruder did not heat up.</source>
        <translation>挤出头没有升温。</translation>
    </message>
    <message>
        <source>The platform did not heat up.</source>
        <translation>平台没有升温。</translation>
    </message>
    <message>
        <source>The extruder lost its temperature.</source>
        <translation>挤出头温度掉落，无法保持。</translation>
    </message>
    <message>
        <source>The platform lost its temperature.</source>
        <translation>平台温度掉落，无法保持。</translation>
    </message>
    <message>
        <source>The heaters were switched off.</source>
        <translation>加热已关闭。</translation>
    </message>
    <message>
        <source>The print was stopped and the heaters switched off.</source>
        <translation>打印已停止，加热已关闭。</translation>
    </message>
    <message>
        <source>Work ended, heaters off.</source>
        <translation>操作已结束，加热已关闭。</translation>
    </message>
    <message>
        <source>The extruder got too hot.</source>
        <translation>挤出头温度过高。</translation>
    </message>
    <message>
        <source>The platform got too hot.</source>
        <translation>平台温度过高。</translation>
    </message>
</context>
<context>
    <name>HomeWidgets</name>
    <message>
        <source>Home</source>
        <translation>回零</translation>
    </message>
    <message>
        <source>I&apos;m homing! Please wait...</source>
        <translation>正在回零！请稍候...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Completed!</source>
        <translation>已完成！</translation>
    </message>
</context>
<context>
    <name>JobFailure</name>
    <message>
        <source>The print file cannot be opened: %1</source>
        <translation>无法打开打印文件：
%1</translation>
    </message>
    <message>
        <source>The print file cannot be read: %1</source>
        <translation>无法读取打印文件：
%1</translation>
    </message>
    <message>
        <source>The print file changed while it was printed</source>
        <translation>打印文件在打印过程中被更改</translation>
    </message>
    <message>
        <source>The print file holds bytes that are not text (line %1)</source>
        <translation>打印文件含有非文本字节（第 %1 行）</translation>
    </message>
    <message>
        <source>The print file ended at line %1 of %2</source>
        <translation>打印文件在第 %1 行结束（共 %2 行）</translation>
    </message>
    <message>
        <source>The print file gives no extruder temperature</source>
        <translation>打印文件未给出挤出头温度</translation>
    </message>
    <message>
        <source>The heaters did not reach the print temperature in time. The print was stopped.</source>
        <translation>加热器未能及时达到打印温度，
打印已停止。</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>文件或目录不存在</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>权限不足</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>输入/输出错误</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>设备不存在</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>设备或地址不存在</translation>
    </message>
    <message>
        <source>Stale file handle</source>
        <translation>文件句柄已失效</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>打开的文件过多</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>无法分配内存</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>The job does not start: its number cannot be saved in the settings (%1)</source>
        <translation>任务未开始：
无法在设置中保存其编号
（%1）</translation>
    </message>
    <message>
        <source>The print file&apos;s header is damaged: its G-code would start at byte %1, inside the header or a preview image</source>
        <translation>打印文件头已损坏：其 G 代码将从第 %1 字节开始，位于文件头或预览图像内</translation>
    </message>
    <message>
        <source>The print file&apos;s header is damaged: its G-code would start at byte %1, past the file&apos;s end (%2 bytes)</source>
        <translation>打印文件头已损坏：其 G 代码将从第 %1 字节开始，超出文件末尾（%2 字节）</translation>
    </message>
    <message>
        <source>The print file&apos;s lines end in carriage returns without line feeds: nothing of it can be printed</source>
        <translation>打印文件的行以回车结束而没有换行：无法打印其中任何内容</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>只读文件系统</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>设备上没有剩余空间</translation>
    </message>
    <message>
        <source>The print file is not the one the resume record was made for: its content has changed. It is not resumed</source>
        <translation>打印文件已不是续打记录
所对应的文件：其内容已改变。
不予续打</translation>
    </message>
    <message>
        <source>The print ran to its end, but the motion board was lost while the head was parked: the head stands where the board stopped</source>
        <translation>打印已运行到结尾，
但在喷头停放期间运动控制板失联：
喷头停在运动控制板停下的位置</translation>
    </message>
    <message>
        <source>The print ran to its end; a heater fault cut the park. Heaters off, head where it stopped.</source>
        <translation>打印已完成；加热故障中断了停放。
加热已关闭，喷头停在原处。</translation>
    </message>
    <message>
        <source>Line %1 asks a heater for %2 degrees, beyond its limit of %3. The print was stopped.</source>
        <translation>第 %1 行要求加热到
%2 度，超出上限 %3。
打印已停止。</translation>
    </message>
    <message>
        <source>Not resumed: the record&apos;s line %1 is past the file&apos;s end (%2 lines). Put the file back, or print it anew.</source>
        <translation>未续打：记录的第 %1 行
超出文件末尾（共 %2 行）。
请放回原文件，或重新打印。</translation>
    </message>
</context>
<context>
    <name>KeyboardItem</name>
    <message>
        <source>At most %1 characters: no more can be typed.</source>
        <translation>最多 %1 个字符：无法再输入。</translation>
    </message>
</context>
<context>
    <name>LanguageWidget</name>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
</context>
<context>
    <name>LevelPatternWidget</name>
    <message>
        <source>Auto Level</source>
        <translation>自动调平</translation>
    </message>
    <message>
        <source>/  25</source>
        <translation>/  25</translation>
    </message>
    <message>
        <source>Face value: </source>
        <translation>测量值：</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Auto leveling Complete!</source>
        <translation>自动调平完成！</translation>
    </message>
    <message>
        <source>The leveling data is abnormal. Check the sensor and try again</source>
        <translation>调平数据异常，请检查传感器后重试</translation>
    </message>
    <message>
        <source>Clean the platform and ensure that there are no foreign bodies on the platform. Ensure that the sensor has no foreign bodies</source>
        <translation>请清洁平台，确保平台上没有异物，并确保传感器上没有异物</translation>
    </message>
    <message>
        <source>Point %1 is %2 mm off the platform centre&apos;s height, beyond the %3 mm leveling can correct. Earlier data is kept.</source>
        <translation>第 %1 点与平台中心高度相差 %2 mm，超出可补偿的 %3 mm。原数据保留。</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>轴未能回零：
运动控制板未确认回零。
操作已结束，加热已关闭。</translation>
    </message>
    <message>
        <source>At X %1 mm, Y %2 mm the platform is %3 mm off the centre&apos;s height; leveling corrects %4 mm. Earlier data is kept.</source>
        <translation>X %1 mm、Y %2 mm 处平台
与中心高度相差 %3 mm，超出
可补偿的 %4 mm。原数据保留。</translation>
    </message>
</context>
<context>
    <name>MainWidget</name>
    <message>
        <source>preparing</source>
        <translation>准备中</translation>
    </message>
    <message>
        <source>Resuming...</source>
        <translation>正在恢复...</translation>
    </message>
    <message>
        <source>heating</source>
        <translation>加热中</translation>
    </message>
    <message>
        <source>Remain Time: </source>
        <translation>剩余时间：</translation>
    </message>
    <message>
        <source>Build Time: </source>
        <translation>打印时间：</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>空闲</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>打印中</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>正在暂停...</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>已暂停</translation>
    </message>
    <message>
        <source>Adjust Temperature</source>
        <translation>调整温度</translation>
    </message>
    <message>
        <source>Pausing... please wait...</source>
        <translation>正在暂停...请稍候...</translation>
    </message>
    <message>
        <source>Filament usedup</source>
        <translation>耗材已用完</translation>
    </message>
    <message>
        <source>Right Filament usedup</source>
        <translation>右侧耗材已用完</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Are you sure to abort printing?</source>
        <translation>确定要中止打印吗？</translation>
    </message>
    <message>
        <source>Coordinate abnormal, please reboot!</source>
        <translation>坐标异常，请重启！</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Board link lost</source>
        <translation>运动控制板连接已断开</translation>
    </message>
    <message>
        <source>Board lost</source>
        <translation>运动控制板异常</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>轴未能回零：
运动控制板未确认回零。
操作已结束，加热已关闭。</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>The filament ran out. Load filament, then continue printing?</source>
        <translation>耗材已用完。请装入耗材，然后继续打印？</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Serial No Response, Recovering</source>
        <translation>串口无响应，正在恢复</translation>
    </message>
    <message>
        <source>File transferring</source>
        <translation>文件传输中</translation>
    </message>
    <message>
        <source>Transferring file</source>
        <translation>正在传输文件</translation>
    </message>
    <message>
        <source>, Please waiting...</source>
        <translation>，请稍候...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>文件错误</translation>
    </message>
    <message>
        <source>Insufficient memory space, please delete some models, pictures and other files</source>
        <translation>存储空间不足，
请删除部分模型、图片等文件</translation>
    </message>
    <message>
        <source>Serial Abnormal. Recovering...</source>
        <translation>串口异常，正在恢复...</translation>
    </message>
    <message>
        <source>The serial has been restored</source>
        <translation>串口已恢复</translation>
    </message>
    <message>
        <source>Restore failure, Please contact the after-sales service.</source>
        <translation>恢复失败，请联系售后服务。</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Power failure during last build! Do you want to continue printing?</source>
        <translation>上次打印时断电！是否继续打印？</translation>
    </message>
    <message>
        <source>The leveling data is abnormal, check the sensor and calibrate the sensor again or turn off the automatic leveling</source>
        <translation>调平数据异常，请检查传感器并重新校准，或关闭自动调平</translation>
    </message>
    <message>
        <source>Automatic shutdown after 300s</source>
        <translation>300秒后自动关机</translation>
    </message>
    <message>
        <source>Printing finished, time used</source>
        <translation>打印完成，用时</translation>
    </message>
    <message>
        <source>Continue printing or not?</source>
        <translation>是否继续打印？</translation>
    </message>
    <message>
        <source>Please confirm that the platform has been cleaned and select to print</source>
        <translation>请确认平台已清理干净，再选择打印</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>打印机正在打印，请先停止！</translation>
    </message>
    <message>
        <source>shut down</source>
        <translation>关机</translation>
    </message>
    <message>
        <source>Sure to shou down?</source>
        <translation>确定关机吗？</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>Please lubricate and oil the linear guide rails, screw rods and linear shafts in the X, Y, Z-axis directions, and strictly follow the maintenance tutorial provided by the distributor during maintenance. If not, it will cause irreversible damage due to wear and tear. Maintained or not?</source>
        <translation>请对X、Y、Z轴方向的直线导轨、
丝杆和光轴进行润滑上油，
保养时请严格按照经销商提供的
保养教程操作，
否则会因磨损造成不可逆的损坏。
是否已保养？</translation>
    </message>
    <message>
        <source>The power-loss record cannot be written (is the storage full?). This job has no power-loss protection.</source>
        <translation>断电记录无法写入（存储空间已满？）。此任务没有断电保护。</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: no print line was recorded.</source>
        <translation>上次打印时断电！无法继续：
没有记录打印行。</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its file was not found.</source>
        <translation>上次打印时断电！无法继续：找不到打印文件。</translation>
    </message>
    <message>
        <source>Board link lost</source>
        <translation>运动控制板连接已断开</translation>
    </message>
    <message>
        <source>Board link lost. The print waits for it.</source>
        <translation>运动控制板连接已断开，
打印等待连接恢复。</translation>
    </message>
    <message>
        <source>The motion board restarted. The print was stopped.</source>
        <translation>运动控制板已重启，打印已停止。</translation>
    </message>
    <message>
        <source>The board link was lost and it cannot be told which line the board ran last. The print was stopped.</source>
        <translation>运动控制板连接曾断开，无法确定它最后执行的是哪一行，打印已停止。</translation>
    </message>
    <message>
        <source>The resume record cannot be written (is the storage full?). An interrupted job cannot be resumed.</source>
        <translation>续打记录无法写入（存储空间已满？）。中断的任务将无法续打。</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its record belongs to another job.</source>
        <translation>上次打印时断电！无法继续：
断电记录属于另一个任务。</translation>
    </message>
    <message>
        <source>The last build was interrupted! It is not resumed: its resume record belongs to an earlier job.</source>
        <translation>上次打印被中断！不予续打：
续打记录属于更早的任务。</translation>
    </message>
    <message>
        <source>The extruder&apos;s preheating time is over: its heater is off.</source>
        <translation>挤出头预热时间已到：加热已关闭。</translation>
    </message>
    <message>
        <source>The platform&apos;s preheating time is over: its heater is off.</source>
        <translation>平台预热时间已到：加热已关闭。</translation>
    </message>
    <message>
        <source>The settings cannot be saved (%1). No print job can start.</source>
        <translation>无法保存设置（%1）。
无法开始打印任务。</translation>
    </message>
    <message>
        <source>The motion board stopped answering. The print was stopped.</source>
        <translation>运动控制板停止应答，打印已停止。</translation>
    </message>
    <message>
        <source>The motion board stopped answering. The work on the machine was ended and the heaters switched off.</source>
        <translation>运动控制板停止应答，机器上的操作已结束，加热已关闭。</translation>
    </message>
    <message>
        <source>The motion board restarted. The work on the machine was ended and the heaters switched off.</source>
        <translation>运动控制板已重启，机器上的操作已结束，加热已关闭。</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its file now holds another model.</source>
        <translation>上次打印时断电！无法继续：其文件现在是另一个模型。</translation>
    </message>
    <message>
        <source>The end of this print could not be recorded: the storage cannot be written. If the next start offers to continue it, answer No.</source>
        <translation>无法记录本次打印的结束：
存储无法写入。如果下次启动时
提示继续打印，请选择“否”。</translation>
    </message>
    <message>
        <source>The motion board reports no usable temperature or an error: the heaters stay off until it reports good readings again.</source>
        <translation>运动控制板没有给出可用的温度
或报告了错误：读数恢复正常前，
加热保持关闭。</translation>
    </message>
    <message>
        <source>The motion board reported a temperature that cannot be: nothing new heats until its readings are good again.</source>
        <translation>运动控制板报告了不可能的温度：
读数正常之前不会开始加热。</translation>
    </message>
    <message>
        <source>buildSize Z is error, please calibration z axis!</source>
        <translation>打印高度 Z 异常，请校准 Z 轴！</translation>
    </message>
    <message>
        <source>The platform was not heated to %1 °C: its limit is %2 °C.</source>
        <translation>平台未加热到 %1 °C：
其上限为 %2 °C。</translation>
    </message>
    <message>
        <source>The extruder was not heated to %1 °C: its limit is %2 °C.</source>
        <translation>挤出头未加热到 %1 °C：
其上限为 %2 °C。</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its record asks for a temperature beyond the heaters&apos; limits.</source>
        <translation>上次打印时断电！无法继续：
断电记录要求的温度
超出加热上限。</translation>
    </message>
    <message>
        <source>The motion board does not answer: no work can start. Check its cable, or restart the printer.</source>
        <translation>运动控制板无响应：无法开始任何工作。
请检查其连接线，或重启打印机。</translation>
    </message>
    <message>
        <source>A heater fault stands: no work can start until the readings are good again.</source>
        <translation>加热器故障仍在：
读数恢复正常前，无法开始工作。</translation>
    </message>
</context>
<context>
    <name>MaintenanceWidget</name>
    <message>
        <source>Copy Log</source>
        <translation>复制日志</translation>
    </message>
    <message>
        <source>How to replace the extruder?</source>
        <translation>如何更换挤出头？</translation>
    </message>
    <message>
        <source>What about the nozzle plug?</source>
        <translation>喷嘴堵塞怎么办？</translation>
    </message>
    <message>
        <source>How to remove flexible platform steel plate?</source>
        <translation>如何取下柔性平台钢板？</translation>
    </message>
    <message>
        <source>What if the print film on the steel plate of flexible platform is damaged?</source>
        <translation>柔性平台钢板上的打印膜损坏怎么办？</translation>
    </message>
    <message>
        <source>How to place flexible platform steel plate?</source>
        <translation>如何安装柔性平台钢板？</translation>
    </message>
    <message>
        <source>How to replace the HEPA air filter?</source>
        <translation>如何更换HEPA空气过滤器？</translation>
    </message>
    <message>
        <source>How to clean the wire debris in the chamber of the equipment?</source>
        <translation>如何清理设备腔体内的残丝？</translation>
    </message>
    <message>
        <source>What about the sound of XY axis movement stuck?</source>
        <translation>XY轴运动有卡顿异响怎么办？</translation>
    </message>
    <message>
        <source>How long should lead screw and guide rail be maintained?</source>
        <translation>丝杆和导轨多久保养一次？</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>维护</translation>
    </message>
</context>
<context>
    <name>ManualCalibrationWidget</name>
    <message>
        <source>Z Calibration</source>
        <translation>Z轴校准</translation>
    </message>
    <message>
        <source>The extruder initializes the movement...</source>
        <translation>挤出头正在初始化运动...</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Please insert the leveling card between the nozzle and the platform, click Z button, slide the leveling card to feel the friction, indicating that the spacing (mm) is appropriate, click ok</source>
        <translation>请将调平卡插入喷嘴与平台之间，点击Z轴按钮，滑动调平卡感到轻微阻力时，说明间距（mm）合适，然后点击完成</translation>
    </message>
    <message>
        <source>Waring</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>z axis Printing height:</source>
        <translation>Z轴打印高度：</translation>
    </message>
    <message>
        <source> Exceeding maximum limit, please try again</source>
        <translation> 超出最大限制，请重试</translation>
    </message>
    <message>
        <source>Complete, z axis Printing height:</source>
        <translation>完成，Z轴打印高度：</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>轴未能回零：
运动控制板未确认回零。
操作已结束，加热已关闭。</translation>
    </message>
</context>
<context>
    <name>ManualWidget</name>
    <message>
        <source>No Fixed</source>
        <translation>到底</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Current Position</source>
        <translation>当前位置</translation>
    </message>
    <message>
        <source>I&apos;m homing! Please wait...</source>
        <translation>正在回零！请稍候...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>轴未能回零：
运动控制板未确认回零。
操作已结束，加热已关闭。</translation>
    </message>
</context>
<context>
    <name>NamedMachineWidget</name>
    <message>
        <source>Machine Name</source>
        <translation>机器名称</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>NetworkIPWidget</name>
    <message>
        <source>IP configure</source>
        <translation>IP 设置</translation>
    </message>
    <message>
        <source>Wired Network</source>
        <translation>有线网络</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation>IP 地址：</translation>
    </message>
    <message>
        <source>Mask address:</source>
        <translation>子网掩码：</translation>
    </message>
    <message>
        <source>Gateway address:</source>
        <translation>网关地址：</translation>
    </message>
    <message>
        <source>dns:</source>
        <translation>DNS：</translation>
    </message>
    <message>
        <source>NetWork Set</source>
        <translation>网络设置</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>已连接</translation>
    </message>
</context>
<context>
    <name>NumKeyboardItem</name>
    <message>
        <source>Invalid IP address.</source>
        <translation>无效的IP地址。</translation>
    </message>
</context>
<context>
    <name>PictureListWidget</name>
    <message>
        <source>Delete Failed!</source>
        <translation>删除失败！</translation>
    </message>
    <message>
        <source>Delete Success!</source>
        <translation>删除成功！</translation>
    </message>
</context>
<context>
    <name>PlaceholderWidget</name>
    <message>
        <source>Printing</source>
        <translation>打印中</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>预热</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Print List</source>
        <translation>打印列表</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>耗材</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Printer Info</source>
        <translation>打印机信息</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>云服务</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>维护</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>导出日志</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>平台</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>热点</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>以太网</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>Manual Calibration</source>
        <translation>手动校准</translation>
    </message>
    <message>
        <source>Auto Level</source>
        <translation>自动调平</translation>
    </message>
    <message>
        <source>Level Pattern</source>
        <translation>调平图案</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>回零</translation>
    </message>
    <message>
        <source>Nozzle Clean</source>
        <translation>喷嘴清理</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>空气过滤</translation>
    </message>
    <message>
        <source>Box Temperature</source>
        <translation>箱体温度</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>照明</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>摄像头</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>间隔</translation>
    </message>
    <message>
        <source>Machine Name</source>
        <translation>机器名称</translation>
    </message>
</context>
<context>
    <name>PlatformWidget</name>
    <message>
        <source>Platform</source>
        <translation>平台</translation>
    </message>
    <message>
        <source>PEI Membrane: </source>
        <translation>PEI膜：</translation>
    </message>
    <message>
        <source>Bule Membrane: </source>
        <translation>蓝膜：</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一个</translation>
    </message>
</context>
<context>
    <name>PlayVideoWidget</name>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Play Fail!</source>
        <translation>播放失败！</translation>
    </message>
    <message>
        <source>Delete Failed!</source>
        <translation>删除失败！</translation>
    </message>
    <message>
        <source>Delete Success!</source>
        <translation>删除成功！</translation>
    </message>
</context>
<context>
    <name>PolarClient</name>
    <message>
        <source>Waiting for connection</source>
        <translation>正在等待连接</translation>
    </message>
    <message>
        <source>Polar Cloud sent an invalid serial number.</source>
        <translation>Polar Cloud 返回了无效的序列号。</translation>
    </message>
    <message>
        <source>The supplied e-mail or PIN
does not match an existing
Polar Cloud account or PIN.</source>
        <translation>输入的邮箱或 PIN
与现有的 Polar Cloud
账户或 PIN 不匹配。</translation>
    </message>
    <message>
        <source>Printer already exists with
the MAC and it is not owned
by the supplied account.</source>
        <translation>使用该 MAC 的打印机
已存在，且不属于
所提供的账户。</translation>
    </message>
    <message>
        <source>The register command from the
printer is missing the required
mfg field.</source>
        <translation>打印机的注册命令
缺少必需的
mfg 字段。</translation>
    </message>
    <message>
        <source>The mfg field in the register
command specifies an unrecognized
manufacture.</source>
        <translation>注册命令中的 mfg 字段
指定了无法识别的
制造商。</translation>
    </message>
    <message>
        <source>A server error of some sort
has occurred; try again in a bit.</source>
        <translation>服务器发生错误，
请稍后再试。</translation>
    </message>
    <message>
        <source>the printer was deleted
 in the cloud or has 
never registered</source>
        <translation>打印机已在云端
被删除或
从未注册</translation>
    </message>
    <message>
        <source>MAC has been registered,
or local and polar 
cloud key mismatches</source>
        <translation>MAC 已被注册，
或本地与 Polar
云端密钥不匹配</translation>
    </message>
</context>
<context>
    <name>PopupItem</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Update Log:</source>
        <translation>更新日志：</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>当前</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一个</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>PreheatItem</name>
    <message>
        <source>Heating</source>
        <translation>加热</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>PreheatWidget</name>
    <message>
        <source>Extruder</source>
        <translation>挤出头</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>平台</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Preheating was stopped: the motion board restarted or failed.</source>
        <translation>预热已停止：
运动控制板已重启或出现故障。</translation>
    </message>
</context>
<context>
    <name>PrintListWidget</name>
    <message>
        <source>List</source>
        <translation>打印列表</translation>
    </message>
    <message>
        <source>There is no historical record</source>
        <translation>没有历史记录</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>There is no File!</source>
        <translation>没有文件！</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>确定要删除吗？</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>请稍候...</translation>
    </message>
    <message>
        <source>Success to delete model.</source>
        <translation>模型已删除。</translation>
    </message>
    <message>
        <source>Fail to delete model, please try again later.</source>
        <translation>删除模型失败，请稍后重试。</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>无文件</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>请重新插入U盘！</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>U盘空间不足</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Copy to disk failed!, please try again later.</source>
        <translation>复制到U盘失败，请稍后重试。</translation>
    </message>
    <message>
        <source>Copy Success</source>
        <translation>复制成功</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>无文件</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>失败！</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>成功！</translation>
    </message>
</context>
<context>
    <name>PrinterInfoWidget</name>
    <message>
        <source>Camera</source>
        <translation>摄像头</translation>
    </message>
</context>
<context>
    <name>PrinterQMCloud</name>
    <message>
        <source>Fail to download model</source>
        <translation>模型下载失败</translation>
    </message>
    <message>
        <source>Cloud tasks downloading...</source>
        <translation>云端任务下载中...</translation>
    </message>
    <message>
        <source>Fail to download model: storage full</source>
        <translation>模型下载失败：存储空间已满</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cloud tasks downloading...</source>
        <translation>云端任务下载中...</translation>
    </message>
    <message>
        <source>Fail to download model</source>
        <translation>模型下载失败</translation>
    </message>
    <message>
        <source>Fail to download model: storage full</source>
        <translation>模型下载失败：存储空间已满</translation>
    </message>
    <message>
        <source>Fail to download model: size unknown</source>
        <translation>模型下载失败：文件大小未知</translation>
    </message>
</context>
<context>
    <name>ReplaceExtruderWidget</name>
    <message>
        <source>How to replace the nozzle?</source>
        <translation>如何更换喷嘴？</translation>
    </message>
    <message>
        <source>Screw</source>
        <translation>螺丝</translation>
    </message>
    <message>
        <source>1. Loosen the fixing screw according to the picture and remove the nozzle assembly downward</source>
        <translation>1. 按图示松开固定螺丝，向下取出喷嘴组件</translation>
    </message>
    <message>
        <source>2. Install the new nozzle assembly</source>
        <translation>2. 安装新的喷嘴组件</translation>
    </message>
    <message>
        <source>What about the nozzle plug?</source>
        <translation>喷嘴堵塞怎么办？</translation>
    </message>
    <message>
        <source>Method 1: Preheat the nozzle, heat the nozzle to the temperature of the material used, pull out the wire guide tube, press the handle, pull out the wire material, and insert the needle into the nozzle for dredging</source>
        <translation>方法一：预热喷嘴至所用材料的温度，拔出导料管，按下手柄，抽出耗材，再用通针插入喷嘴疏通</translation>
    </message>
    <message>
        <source>Method 2: Method 1 is invalid. Replace the nozzle assembly by referring to the disassembly method of the nozzle assembly</source>
        <translation>方法二：方法一无效时，请参照喷嘴组件的拆卸方法更换喷嘴组件</translation>
    </message>
    <message>
        <source>How to remove flexible platform steel plate?</source>
        <translation>如何取下柔性平台钢板？</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁扣</translation>
    </message>
    <message>
        <source>unlock</source>
        <translation>解锁</translation>
    </message>
    <message>
        <source>Please rotate the lock by 180 degrees according to the picture to remove the platform steel plate</source>
        <translation>请按图示将锁扣旋转180度，取下平台钢板</translation>
    </message>
    <message>
        <source>Note: After printing, the printing platform is in a high temperature state due to the nozzle, so it is recommended to take the model after cooling. It is recommended to remove the model after removing the platform steel plate, and operate it outside the cabin as far as possible</source>
        <translation>注意：打印结束后平台温度较高，建议冷却后再取模型；建议先取下平台钢板再取模型，并尽量在机舱外操作</translation>
    </message>
    <message>
        <source>What if the print film on the steel plate of flexible platform is damaged?</source>
        <translation>柔性平台钢板上的打印膜损坏怎么办？</translation>
    </message>
    <message>
        <source>The platform plate needs to be replaced completely. Please replace the new flexible platform plate</source>
        <translation>需要整体更换平台板，请换上新的柔性平台板</translation>
    </message>
    <message>
        <source>How to place flexible platform steel plate?</source>
        <translation>如何安装柔性平台钢板？</translation>
    </message>
    <message>
        <source>1. Install the flexible steel plate on the platform, and insert four spring buckles into the rear end</source>
        <translation>1. 将柔性钢板放到平台上，并将四个弹簧扣插入后端</translation>
    </message>
    <message>
        <source>2. Rotate the lock 90 degrees to press the flexible steel plate</source>
        <translation>2. 将锁扣旋转90度压紧柔性钢板</translation>
    </message>
    <message>
        <source>How to replace the HEPA air filter?</source>
        <translation>如何更换HEPA空气过滤器？</translation>
    </message>
    <message>
        <source>Please press the handle as shown to open the cover, remove the HEPA filter and put in the new filter</source>
        <translation>请按图示按下把手打开盖板，取出HEPA过滤器并放入新的过滤器</translation>
    </message>
    <message>
        <source>Note: If the device is frequently used, it is recommended to replace it every 15 days</source>
        <translation>注意：设备使用频繁时，建议每15天更换一次</translation>
    </message>
    <message>
        <source>How to clean the wire debris in the chamber of the equipment?</source>
        <translation>如何清理设备腔体内的残丝？</translation>
    </message>
    <message>
        <source>It is necessary to clean the residual silk material in the cavity in time, because the amount of silk material will interfere with the Z axis, which may lead to poor accuracy or abnormal printing</source>
        <translation>需要及时清理腔体内的残留耗材，残丝过多会干涉Z轴，可能导致精度下降或打印异常</translation>
    </message>
    <message>
        <source>1. Move the platform to the top 
2. Clean the debris from the cavity with a cleaning brush</source>
        <translation>1. 将平台移到顶部 
2. 用清洁刷清理腔体内的残渣</translation>
    </message>
    <message>
        <source>What about the sound of XY axis movement stuck?</source>
        <translation>XY轴运动有卡顿异响怎么办？</translation>
    </message>
    <message>
        <source>1. Please first confirm whether the XY axis is abnormal, such as the XY axis is not vertical, there is deformation, foreign body stuck 
2. Use lubricating oil smear, move back and forth to check whether there is abnormal sound 
3. The above investigation can not be done, please shoot relevant video, continuous official after-sales service of local dealers or Orvane after-sales service: service@orvane.com</source>
        <translation>1. 请先确认XY轴是否异常，如XY轴不垂直、有变形、有异物卡住 
2. 涂抹润滑油，来回移动检查是否仍有异响 
3. 以上排查仍无法解决时，请拍摄相关视频，联系当地经销商的官方售后或Orvane售后服务：service@orvane.com</translation>
    </message>
    <message>
        <source>How long should lead screw and guide rail be maintained?</source>
        <translation>丝杆和导轨多久保养一次？</translation>
    </message>
    <message>
        <source>It is recommended to apply lubricating oil to the guide screw every 1 month.Please pay attention to whether the guide rail is contaminated with foreign matter before applying, and clean it up in advance</source>
        <translation>建议每月给丝杆涂一次润滑油。涂抹前请检查导轨上是否有异物，如有请先清理干净</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>维护</translation>
    </message>
</context>
<context>
    <name>SaveLogWidget</name>
    <message>
        <source>Save Log</source>
        <translation>导出日志</translation>
    </message>
    <message>
        <source>Please Press the Start button after inserting the U Stick</source>
        <translation>插入U盘后请按开始按钮</translation>
    </message>
    <message>
        <source>Copy Log</source>
        <translation>复制日志</translation>
    </message>
    <message>
        <source>No u disk is detected, please insert u disk</source>
        <translation>未检测到U盘，请插入U盘</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>U盘空间不足</translation>
    </message>
    <message>
        <source>Saving log, please wait...</source>
        <translation>正在保存日志，请稍候...</translation>
    </message>
    <message>
        <source>Log saved failed!</source>
        <translation>日志保存失败！</translation>
    </message>
    <message>
        <source>Log saved successfully</source>
        <translation>日志保存成功</translation>
    </message>
</context>
<context>
    <name>SerialNumberWidget</name>
    <message>
        <source>Serial Number: </source>
        <translation>序列号：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Machine Name</source>
        <translation>机器名称</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>空气过滤</translation>
    </message>
    <message>
        <source>Pl-Heat Preservation</source>
        <translation>平台保温</translation>
    </message>
    <message>
        <source>Box Light</source>
        <translation>箱体照明</translation>
    </message>
    <message>
        <source>Filament Check</source>
        <translation>断料检测</translation>
    </message>
    <message>
        <source>Power Off Continue</source>
        <translation>断电续打</translation>
    </message>
    <message>
        <source>Auto Shut Down</source>
        <translation>打印后自动关机</translation>
    </message>
    <message>
        <source>brightness Settings</source>
        <translation>亮度设置</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>开启</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Sure print compelete shot down?</source>
        <translation>打印完成后自动关机？</translation>
    </message>
    <message>
        <source>Whether to restore factory Settings</source>
        <translation>是否恢复出厂设置？</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 分钟</translation>
    </message>
</context>
<context>
    <name>StatusWidget</name>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>UnLoad</source>
        <translation>缺料</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>有耗材</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开启</translation>
    </message>
    <message>
        <source>Off </source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开启</translation>
    </message>
</context>
<context>
    <name>ToolWidget</name>
    <message>
        <source>Level and Calibration</source>
        <translation>调平与校准</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>回零</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>云服务</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>摄像头</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>维护</translation>
    </message>
    <message>
        <source>upgrade</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>工具</translation>
    </message>
</context>
<context>
    <name>UpdateWidget</name>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>checking,please wait...</source>
        <translation>正在检查，请稍候...</translation>
    </message>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>无法检查更新，请检查网络</translation>
    </message>
</context>
<context>
    <name>Utils</name>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 小时 %2 分钟</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 分 %2 秒</translation>
    </message>
</context>
<context>
    <name>VideoDisplayWidget</name>
    <message>
        <source>Browsing...</source>
        <translation>浏览中...</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>状态：</translation>
    </message>
    <message>
        <source>Photo Finish</source>
        <translation>拍照完成</translation>
    </message>
</context>
<context>
    <name>WifiApWidget</name>
    <message>
        <source>WLan Hotspot</source>
        <translation>Wi-Fi 热点</translation>
    </message>
    <message>
        <source>WLan Hotspot closed</source>
        <translation>Wi-Fi 热点已关闭</translation>
    </message>
    <message>
        <source>SSID:     </source>
        <translation>网络名称：     </translation>
    </message>
    <message>
        <source>Password:     </source>
        <translation>密码：     </translation>
    </message>
    <message>
        <source>IP Address:     </source>
        <translation>IP 地址：     </translation>
    </message>
    <message>
        <source>Set Hotspot</source>
        <translation>设置热点</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>网络名称：</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Password too short</source>
        <translation>密码太短</translation>
    </message>
    <message>
        <source>Password is less than 8 characters</source>
        <translation>密码少于 8 个字符</translation>
    </message>
    <message>
        <source>SSID is null!</source>
        <translation>网络名称为空！</translation>
    </message>
    <message>
        <source>Invalid hotspot name or password</source>
        <translation>热点名称或密码无效</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>请稍候...</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>成功！</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>失败！</translation>
    </message>
</context>
<context>
    <name>WlanWidget</name>
    <message>
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>Available wifi</source>
        <translation>可用 Wi-Fi</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>scanning...</source>
        <translation>正在扫描...</translation>
    </message>
    <message>
        <source>Available wifi closed</source>
        <translation>Wi-Fi 已关闭</translation>
    </message>
    <message>
        <source>The SSID has been connected</source>
        <translation>已连接到此网络</translation>
    </message>
    <message>
        <source>Wifi Connect</source>
        <translation>Wi-Fi 连接</translation>
    </message>
    <message>
        <source>Connecting,please wait</source>
        <translation>正在连接，请稍候</translation>
    </message>
    <message>
        <source>Password too short</source>
        <translation>密码太短</translation>
    </message>
    <message>
        <source>Password is less than 8 characters</source>
        <translation>密码少于 8 个字符</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Connect timeout!</source>
        <translation>连接超时！</translation>
    </message>
    <message>
        <source>Forget SSID</source>
        <translation>忘记网络</translation>
    </message>
    <message>
        <source>Forget SSID, Are you sure?</source>
        <translation>确定要忘记此网络吗？</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>失败！</translation>
    </message>
</context>
<context>
    <name>default</name>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英语</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日语</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>德语</translation>
    </message>
    <message>
        <source>Francais</source>
        <translation>法语</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>西班牙语</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>韩语</translation>
    </message>
    <message>
        <source>metric unit</source>
        <translation>公制单位</translation>
    </message>
    <message>
        <source>english unit</source>
        <translation>英制单位</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>未知</translation>
    </message>
</context>
</TS>
